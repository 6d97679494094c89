/*
 * Tests parseWholeNumber's accepted forms and how setupVersionFor chooses between the installed
 * version and a fallback. It also pins the exact JSON text and file mode that
 * writeBuildInformation produces for install and access-recovery images. Each test works inside a
 * TempDir of its own.
 */
#include "tarnelsetup/build_information.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_writer.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::readFile;
using tarneltesting::TempDir;

TEST(BuildInformationTest, WholeNumbers) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // One leading sign and leading zeros are accepted. 2^63-1 is the largest value accepted, and
    // one more fails. Empty text, a lone or doubled sign, a leading space, dots or trailing
    // letters all give nullopt.
    const std::vector<Row> rows{
        {"42", 42},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1a", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(parseWholeNumber(row.text), row.expected) << row.text;
}

TEST(BuildInformationTest, VersionOnlyForTheInstalledPayload) {
    TempDir dir;
    fs::create_directories(dir / "share" / "payload");
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "share" / "payload", dir / "link");
    const fs::path installed = dir / "share" / "payload";
    const SetupVersion own{"1.0.0", 1};
    // installed, and a symlink that resolves to it, both get version 1.0.0. Another folder, or a
    // missing path on either side, gets the fallback 1.0 with build 1.
    EXPECT_EQ(setupVersionFor(installed, installed), own);
    EXPECT_EQ(setupVersionFor(dir / "link", installed), own) << "the same folder by another name";
    EXPECT_EQ(setupVersionFor(dir / "elsewhere", installed), (SetupVersion{"1.0", 1}));
    EXPECT_EQ(setupVersionFor(dir / "missing", installed), (SetupVersion{"1.0", 1}));
    EXPECT_EQ(setupVersionFor(installed, dir / "missing"), (SetupVersion{"1.0", 1}));
}

TEST(BuildInformationTest, ExactBytesForBothImageModes) {
    struct Row {
        const char* name;
        bool accessRecovery;
        bool fixture;
        std::string expected;
    };
    // The instant carries 890 microseconds, yet preparedAtUTC is expected as 2025-03-04T05:06:07Z,
    // so the fraction is dropped.
    const auto at = std::chrono::sys_days{std::chrono::year{2025} / 3 / 4} + std::chrono::hours(5) +
                    std::chrono::minutes(6) + std::chrono::seconds(7) + std::chrono::microseconds(890);
    // Keys come out sorted alphabetically, and the fingerprint ab/c is written with an escaped
    // slash as ab\/c. Only imageMode and developmentFixture differ between the two rows.
    const std::vector<Row> rows{
        {"installer", false, false,
         R"({"architecture":"amd64","builder":"Corvane Tarnel Setup","connectionMode":"corvane",)"
         R"("developmentFixture":false,"imageID":"ubuntu-x","imageMode":"install","payloadFingerprint":"ab\/c",)"
         R"("preparedAtUTC":"2025-03-04T05:06:07Z","schemaVersion":1,"setupBuild":12,"setupVersion":"2.5",)"
         R"("ubuntuVersion":"24.04.3"})"},
        {"access recovery from a fixture row", true, true,
         R"({"architecture":"amd64","builder":"Corvane Tarnel Setup","connectionMode":"corvane",)"
         R"("developmentFixture":true,"imageID":"ubuntu-x","imageMode":"access-recovery",)"
         R"("payloadFingerprint":"ab\/c","preparedAtUTC":"2025-03-04T05:06:07Z","schemaVersion":1,)"
         R"("setupBuild":12,"setupVersion":"2.5","ubuntuVersion":"24.04.3"})"},
    };
    for (const auto& row : rows) {
        const UbuntuImage image{"ubuntu-x", "24.04.3",  "amd64", "https://example.invalid/x.iso",
                                "00",       row.fixture};
        TempDir dir;
        // The corvane folder is created beforehand, and the file is then expected at
        // corvane/build-info.json under the given root.
        fs::create_directories(dir / "corvane");
        writeBuildInformation(
            dir.path(), buildInformation(image, "ab/c", row.accessRecovery, Timestamp(at), {"2.5", 12}));
        const fs::path file = dir / "corvane" / "build-info.json";
        EXPECT_EQ(readFile(file), row.expected) << row.name;
        // The written file must be readable and writable by its owner only, mode 0600.
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600)) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup
