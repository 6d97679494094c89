/*
 * Tests for reading a volume's pairing settings file and the diagnostic reports stored beside it.
 * The settings table creates pairing.json in a fresh temporary volume in different shapes. It
 * expects readSettingsData to return bytes only for a regular file of 1 to 8192 bytes. The report
 * tests write Status.json under "Tarnel Logs/<folder>" through addReport, with text built by
 * status(). They check that readReport and latestReport accept and reject the same documents,
 * which fields are parsed, and which report counts as newest. A log folder, or a report folder,
 * reached through a symbolic link gives no report.
 */
#include "tarnelsetup/tarnel_usb_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

using tarneltesting::TempDir;
using tarneltesting::writeFile;
namespace fs = std::filesystem;

TEST(TarnelUSBFilesTest, SettingsFileLimits) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        // An empty optional means the read must fail. A value is the exact byte count the read
        // must return.
        std::optional<std::size_t> expectedSize;
    };
    const std::vector<Row> rows{
        {"0 bytes", [](const fs::path& f) { writeFile(f, ""); }, std::nullopt},
        {"1 byte", [](const fs::path& f) { writeFile(f, "x"); }, 1},
        {"8192 bytes", [](const fs::path& f) { writeFile(f, std::string(8192, 'x')); }, 8192},
        {"8193 bytes", [](const fs::path& f) { writeFile(f, std::string(8193, 'x')); }, std::nullopt},
        {"symbolic link",
         [](const fs::path& f) {
             // The link target is a valid small file, so a refusal can only come from pairing.json
             // being a link. The relative target "real.json" resolves beside the link.
             writeFile(f.parent_path() / "real.json", "{}");
             fs::create_symlink("real.json", f);
         },
         std::nullopt},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt},
        {"FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, std::nullopt},
        {"missing", [](const fs::path&) {}, std::nullopt},
    };
    for (const auto& row : rows) {
        // Each row gets its own volume, so a FIFO or folder left by one row cannot affect the next
        // row.
        TempDir volume;
        row.make(volume / "pairing.json");
        auto bytes = readSettingsData(volume.path());
        // ASSERT rather than EXPECT stops the test on a mismatch, so the dereference of
        // expectedSize below only runs when both sides hold a value.
        ASSERT_EQ(bytes.has_value(), row.expectedSize.has_value()) << row.name;
        if (bytes) {
            EXPECT_EQ(bytes->size(), *row.expectedSize) << row.name;
        }
    }
}

// An empty capturedAt leaves the capturedAtUTC key out entirely. The default generator is the one
// the reader accepts.
std::string status(const std::string& phase, const std::string& capturedAt = "",
                   const std::string& generator = "corvane-tarnel-diagnostics-v1") {
    std::string text = R"({"generator":")" + generator + R"(","phase":")" + phase + "\"";
    if (!capturedAt.empty()) text += R"(,"capturedAtUTC":")" + capturedAt + "\"";
    // tailscaleSetup is given a number here, and the check on report->tailscale further down
    // expects no value from it.
    return text + R"(,"runtime":{"enrollment":"credentials-present","tailscaleSetup":7}})";
}

void addReport(const TempDir& volume, const std::string& name, const std::string& bytes) {
    fs::create_directories(volume / "Tarnel Logs" / name);
    writeFile(volume / "Tarnel Logs" / name / "Status.json", bytes);
}

TEST(TarnelUSBFilesTest, ReportRules) {
    struct Row {
        const char* name;
        std::string bytes;
        bool read;
    };
    std::string padded = status("installing");
    // Spaces go right after the opening brace, so the text stays a valid object of exactly 65536
    // bytes. A status of N bytes gets 65536 - N spaces.
    padded.insert(1, std::string(65536 - padded.size(), ' '));
    const std::vector<Row> rows{
        {"65536 bytes", padded, true},
        {"65537 bytes", " " + padded, false},
        {"wrong generator", status("installing", "", "other"), false},
        {"no phase", R"({"generator":"corvane-tarnel-diagnostics-v1"})", false},
        {"not an object", "[]", false},
        {"not JSON", "{", false},
    };
    for (const auto& row : rows) {
        TempDir volume;
        addReport(volume, "r", row.bytes);
        auto report = readReport(volume / "Tarnel Logs" / "r");
        EXPECT_EQ(report.has_value(), row.read) << row.name;
        // With a single report on the volume, latestReport must agree with readReport about
        // whether that report is usable.
        EXPECT_EQ(latestReport(volume.path()).has_value(), row.read) << row.name;
    }
    TempDir volume;
    // A timestamp with a numeric offset is accepted and parsed.
    addReport(volume, "r", status("boot-complete", "2026-12-16T10:00:00+01:00"));
    auto report = readReport(volume / "Tarnel Logs" / "r");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->folder, volume / "Tarnel Logs" / "r");
    EXPECT_EQ(report->enrollment, "credentials-present");
    EXPECT_EQ(report->tailscale, std::nullopt);
    EXPECT_TRUE(report->capturedAt.has_value());
    addReport(volume, "f", status("installing", "2026-12-16T10:00:00.5Z"));
    // Fractional seconds leave capturedAt empty, yet the report itself is still read, because the
    // dereference relies on it.
    EXPECT_EQ(readReport(volume / "Tarnel Logs" / "f")->capturedAt, std::nullopt);
}

TEST(TarnelUSBFilesTest, NewestReport) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> reports;  // folder, capturedAtUTC
        std::string expected;                                      // folder, or "first listed"
    };
    // In the equal-times row, 00:00Z and 01:00+01:00 are the same instant, so times are compared
    // as instants and not as text.
    const std::vector<Row> rows{
        {"later time wins", {{"a", "2026-01-01T00:00:00Z"}, {"b", "2026-01-02T00:00:00Z"}}, "b"},
        {"timed beats untimed", {{"a", ""}, {"b", "2000-01-01T00:00:00Z"}}, "b"},
        {"equal times keep the first listed", {{"a", "2026-01-01T00:00:00Z"}, {"b", "2026-01-01T01:00:00+01:00"}}, ""},
        {"no times keep the first listed", {{"a", ""}, {"b", ""}}, ""},
    };
    for (const auto& row : rows) {
        TempDir volume;
        for (const auto& [folder, time] : row.reports) addReport(volume, folder, status("installing", time));
        std::string expected = row.expected;
        // An empty expectation means whichever folder the directory iterator lists first. Listing
        // order comes from the filesystem, so the test asks the iterator instead of assuming "a".
        if (expected.empty()) expected = fs::directory_iterator(volume / "Tarnel Logs")->path().filename().string();
        auto newest = latestReport(volume.path());
        ASSERT_TRUE(newest) << row.name;
        EXPECT_EQ(newest->folder.filename(), expected) << row.name;
    }
}

TEST(TarnelUSBFilesTest, LinkedLogFolderGivesNoReport) {
    TempDir volume;
    addReport(volume, "r", status("installing"));
    // The real log folder moves away and a directory symlink takes its name, so the report is only
    // reachable through a link.
    fs::rename(volume / "Tarnel Logs", volume / "elsewhere");
    fs::create_directory_symlink("elsewhere", volume / "Tarnel Logs");
    EXPECT_EQ(latestReport(volume.path()), std::nullopt);
    fs::create_directories(volume / "real" / "Tarnel Logs");
    // This time the logs folder is real but its only report folder is a link, and that is refused
    // too.
    fs::create_directory_symlink(volume / "elsewhere" / "r", volume / "real" / "Tarnel Logs" / "linked");
    EXPECT_EQ(latestReport(volume / "real"), std::nullopt);
}

}  // namespace
}  // namespace tarnelsetup
