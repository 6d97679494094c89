/*
 * Tests the rules enforced by PreparationRequest::validate and
 * PreparationRequest::validateTarnelSettings. Most cases are table rows: each one edits a fresh
 * sample request, or supplies a name and a list of networks, then compares the SetupFailure
 * reported by failureOf with the expected one (no value when nothing throws). One test builds real
 * files and symbolic links in a temporary directory to show that the input/output path check
 * resolves links. The last test pins how the constructor stores the development fixture flag.
 */
#include "tarnelsetup/preparation_request.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tarnelsetup/internet_date.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

using tarneltesting::failureOf;
using tarneltesting::sampleNetwork;
using tarneltesting::sampleNow;
using tarneltesting::sampleRecovery;
using tarneltesting::sampleRecoveryKey;
using tarneltesting::sampleRequest;

// Short names for the three failures that the tables expect.
constexpr auto kInvalid = SetupFailure::invalidConfiguration;
constexpr auto kExpired = SetupFailure::expiredTicket;
constexpr auto kReinstall = SetupFailure::reinstallNotAuthorized;

// The automatic policy with its last flag set is the repeat install. The table shows it needs the
// ticket's allowReinstall, while the same flag on confirm-on-device is invalid.
const InstallationPolicy kAutomatic{"automatic-single-disk", true, false};
const InstallationPolicy kAutomaticRepeat{"automatic-single-disk", true, true};
const InstallationPolicy kConfirm{"confirm-on-device", false, false};

// The expiry is set to exactly sampleNow, so the tests show that a ticket expiring at the current
// instant already counts as expired.
void expire(PreparationRequest& r) {
    r.ticket.expiresAt = formatInternetDateTime(sampleNow());
}

// The rows also fix the order in which failures win. A fixture beats a missing reinstall
// permission, a missing permission beats expiry, and duplicate SSIDs or equal paths beat expiry,
// because those rows expect kInvalid or kReinstall rather than kExpired.
TEST(PreparationRequestTest, ValidateTable) {
    struct Row {
        const char* name;
        std::function<void(PreparationRequest&)> change;
        std::optional<SetupFailure> expected;
    };
    const std::vector<Row> rows{
        {"sample", [](auto&) {}, std::nullopt},
        {"fixture false", [](auto& r) { r.developmentFixture = false; }, std::nullopt},
        {"fixture true", [](auto& r) { r.developmentFixture = true; }, kInvalid},
        {"fixture true before reinstall",
         [](auto& r) {
             r.developmentFixture = true;
             r.installation = kAutomaticRepeat;
         },
         kInvalid},
        {"test connection",
         [](auto& r) {
             // Any test connection at all makes the request invalid here, whatever its values.
             r.connectedTestConnection = ConnectedTestConnection{"https://10.0.0.2", "x"};
         },
         kInvalid},
        {"automatic policy", [](auto& r) { r.installation = kAutomatic; }, std::nullopt},
        {"repeat without permission", [](auto& r) { r.installation = kAutomaticRepeat; }, kReinstall},
        {"repeat with permission",
         [](auto& r) {
             r.installation = kAutomaticRepeat;
             r.ticket.allowReinstall = true;
         },
         std::nullopt},
        {"inconsistent policy with repeat",
         [](auto& r) {
             // Setting the repeat flag on a confirm-on-device policy is contradictory, so
             // validation refuses it even though the ticket is not asked for anything.
             r.installation = InstallationPolicy{"confirm-on-device", false, true};
         },
         kInvalid},
        {"reinstall before expiry",
         [](auto& r) {
             r.installation = kAutomaticRepeat;
             expire(r);
         },
         kReinstall},
        {"recovery key", [](auto& r) { r.recoverySSHKey = sampleRecoveryKey(); }, std::nullopt},
        {"bad recovery key", [](auto& r) { r.recoverySSHKey = "ssh-rsa AAAA"; }, kInvalid},
        {"recovery alone", [](auto& r) { r.recovery = sampleRecovery(); }, std::nullopt},
        {"recovery with confirm policy",
         [](auto& r) {
             r.recovery = sampleRecovery();
             r.installation = kConfirm;
         },
         std::nullopt},
        {"recovery with automatic policy",
         [](auto& r) {
             r.recovery = sampleRecovery();
             r.installation = kAutomatic;
         },
         kInvalid},
        {"recovery with the same key",
         [](auto& r) {
             r.recovery = sampleRecovery();
             // The recovery record and the recovery key must match exactly. Appending a comment
             // such as " owner" to the key is already a mismatch.
             r.recoverySSHKey = sampleRecoveryKey();
         },
         std::nullopt},
        {"recovery key differing by a comment",
         [](auto& r) {
             r.recovery = sampleRecovery();
             r.recoverySSHKey = sampleRecoveryKey() + " owner";
         },
         kInvalid},
        {"invalid recovery", [](auto& r) { r.recovery = sampleRecovery(), r.recovery->schemaVersion = 2; },
         kInvalid},
        {"blank name", [](auto& r) { r.tarnelName = " "; }, kInvalid},
        {"no networks", [](auto& r) { r.wifiNetworks.clear(); }, std::nullopt},
        {"relative input", [](auto& r) { r.inputPath = "in.iso"; }, kInvalid},
        {"relative output", [](auto& r) { r.outputPath = "out.iso"; }, kInvalid},
        {"output is input", [](auto& r) { r.outputPath = r.inputPath; }, kInvalid},
        {"output names input through dot-dot",
         [](auto& r) { r.outputPath = "/nonexistent/out/../in/./ubuntu.iso"; }, kInvalid},
        {"output names input with a trailing slash", [](auto& r) { r.outputPath = r.inputPath + "/"; },
         kInvalid},
        {"output differs in letter case", [](auto& r) { r.outputPath = "/nonexistent/in/UBUNTU.iso"; },
         std::nullopt},
        {"settings-only request",
         [](auto& r) {
             // The "settings" image ID is accepted with its own input and output paths.
             r.imageID = "settings";
             r.inputPath = "/settings-in";
             r.outputPath = "/settings-out";
         },
         std::nullopt},
        {"expired ticket", expire, kExpired},
        {"expired ticket and duplicate SSID",
         [](auto& r) {
             // A duplicate SSID is added next to an expired ticket to show that the configuration
             // failure is reported instead of expiry.
             expire(r);
             r.wifiNetworks.push_back(sampleNetwork());
         },
         kInvalid},
        {"expired ticket and same paths",
         [](auto& r) {
             expire(r);
             r.outputPath = r.inputPath;
         },
         kInvalid},
        {"malformed ticket", [](auto& r) { r.ticket.code = "pair_"; }, kInvalid},
    };
    // Each row edits a fresh sample request, and validation always runs at the fixed sampleNow.
    for (const auto& row : rows) {
        PreparationRequest request = sampleRequest();
        row.change(request);
        EXPECT_EQ(failureOf([&] { request.validate(sampleNow()); }), row.expected) << row.name;
    }
}

TEST(PreparationRequestTest, OutputLinkedToInputIsRefused) {
    // The layout is: in.iso holds the input; alias is a directory link to real; and real/link.iso
    // is a link to in.iso.
    tarneltesting::TempDir dir;
    tarneltesting::writeFile(dir / "in.iso", "image");
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_directory_symlink(dir / "real", dir / "alias");
    std::filesystem::create_symlink(dir / "in.iso", dir / "real" / "link.iso");

    struct Row {
        const char* name;
        std::filesystem::path output;
        std::optional<SetupFailure> expected;
    };
    // An output that reaches the input through a file link, through a linked folder, or through
    // ".." out of a linked folder is refused. A new name inside a linked folder is allowed because
    // it names no existing file.
    const std::vector<Row> rows{
        {"link to the input", dir / "real" / "link.iso", kInvalid},
        {"link through a linked folder", dir / "alias" / "link.iso", kInvalid},
        {"new file in a linked folder", dir / "alias" / "new.iso", std::nullopt},
        {"dot-dot out of a linked folder", dir / "alias" / ".." / "in.iso", kInvalid},
    };
    for (const auto& row : rows) {
        PreparationRequest request = sampleRequest();
        request.inputPath = (dir / "in.iso").string();
        request.outputPath = row.output.string();
        EXPECT_EQ(failureOf([&] { request.validate(sampleNow()); }), row.expected) << row.name;
    }
}

// A name must not be blank after trimming, and that includes Unicode spaces and line breaks. It
// may hold at most 100 UTF-16 code units, which is why each astral character counts as two. Tab
// and line feed inside the name are refused, while DEL and surrounding spaces are allowed. There
// may be at most eight networks, and SSIDs must be unique up to Unicode canonical equivalence,
// with letter case still counting.
TEST(PreparationRequestTest, TarnelSettingsTable) {
    struct Row {
        const char* name;
        std::string tarnelName;
        std::vector<WiFiNetwork> networks;
        std::optional<SetupFailure> expected;
    };
    std::string fiftyAstral;
    // Each emoji is an astral character, so 50 of them take 100 UTF-16 units, exactly the limit.
    for (int i = 0; i < 50; ++i) fiftyAstral += "\U0001F600";
    std::vector<WiFiNetwork> eight;
    for (int i = 0; i < 8; ++i) eight.push_back(sampleNetwork("net" + std::to_string(i)));
    std::vector<WiFiNetwork> nine = eight;
    nine.push_back(sampleNetwork("net8"));
    // This network shares only its SSID with the sample "Home" network. It is still a duplicate,
    // because uniqueness looks at the SSID alone.
    WiFiNetwork sameNameOtherwiseDifferent{"Home", "x", true, 5, "sae"};
    WiFiNetwork badPriority = sampleNetwork("Other");
    // A priority of 1000 makes this network invalid by itself, so the whole list is refused.
    badPriority.priority = 1000;

    const std::vector<Row> rows{
        {"plain", "Studio PC", {}, std::nullopt},
        {"one space", " ", {}, kInvalid},
        {"empty", "", {}, kInvalid},
        {"only line breaks and ideographic space", "\n\u3000\r\n", {}, kInvalid},
        {"100 letters", std::string(100, 'a'), {}, std::nullopt},
        {"101 letters", std::string(101, 'a'), {}, kInvalid},
        {"50 astral characters", fiftyAstral, {}, std::nullopt},
        {"51 astral characters", fiftyAstral + "\U0001F600", {}, kInvalid},
        {"99 letters and an astral character", std::string(99, 'a') + "\U0001F600", {}, kInvalid},
        {"tab inside", "Studio\tPC", {}, kInvalid},
        {"line feed inside", "Studio\nPC", {}, kInvalid},
        {"DEL inside", "Studio\x7fPC", {}, std::nullopt},
        {"spaces around", "  Studio PC  ", {}, std::nullopt},
        {"not UTF-8", "Studio\xff", {}, kInvalid},
        {"eight networks", "n", eight, std::nullopt},
        {"nine networks", "n", nine, kInvalid},
        {"SSIDs differing in case", "n", {sampleNetwork("Home"), sampleNetwork("home")}, std::nullopt},
        {"same SSID otherwise different", "n", {sampleNetwork("Home"), sameNameOtherwiseDifferent}, kInvalid},
        {"canonically equal SSIDs", "n", {sampleNetwork("Caf\u00e9"), sampleNetwork("Cafe\u0301")}, kInvalid},
        {"invalid network", "n", {sampleNetwork(), badPriority}, kInvalid},
    };
    for (const auto& row : rows) {
        // validateTarnelSettings is static, so only the name and the networks are checked, with no
        // ticket or paths involved.
        EXPECT_EQ(
            failureOf([&] { PreparationRequest::validateTarnelSettings(row.tarnelName, row.networks); }),
            row.expected)
            << row.name;
    }
}

// sampleRequest yields no fixture value at all, while passing true to the constructor stores a
// present true.
TEST(PreparationRequestTest, InitialiserStoresAFalseFixtureAsAbsent) {
    const auto request = sampleRequest();
    EXPECT_FALSE(request.developmentFixture);
    const PreparationRequest fixture("id", "/a", "/b", "n", request.ticket, {}, true);
    EXPECT_EQ(fixture.developmentFixture, true);
}

}  // namespace
}  // namespace tarnelsetup
