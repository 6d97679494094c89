// UbuntuDownload's checks that need no server: addresses, digests and the resume record's form.
#include "tarnelsetup/ubuntu_download.h"

#include <gtest/gtest.h>

#include "download_resume.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {
namespace {

TEST(UbuntuDownloadTest, AllowedAddresses) {
    struct Row {
        const char* name;
        std::string url;
        bool catalogAddress;  // with credentials refused
        bool redirectTarget;  // credentials not examined
    };
    const std::vector<Row> rows{
        {"releases host", "https://releases.ubuntu.com/24.04/x.iso", true, true},
        {"cdimage host", "https://cdimage.ubuntu.com/releases/x.iso", true, true},
        {"explicit port", "https://releases.ubuntu.com:443/x.iso", true, true},
        {"plain http", "http://releases.ubuntu.com/x.iso", false, false},
        {"another host", "https://ubuntu.com/x.iso", false, false},
        {"subdomain of an allowed host", "https://evil.releases.ubuntu.com/x.iso", false, false},
        {"allowed host as a prefix", "https://releases.ubuntu.com.example.test/x.iso", false, false},
        {"host in capitals", "https://RELEASES.ubuntu.com/x.iso", false, false},
        {"user", "https://someone@releases.ubuntu.com/x.iso", false, true},
        {"user and password", "https://someone:secret@cdimage.ubuntu.com/x.iso", false, true},
        {"host hidden behind a user", "https://releases.ubuntu.com@example.test/x.iso", false, false},
        {"ftp", "ftp://releases.ubuntu.com/x.iso", false, false},
        {"not a URL", "releases.ubuntu.com/x.iso", false, false},
        {"empty", "", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(isAllowedDownloadURL(row.url), row.catalogAddress) << row.name;
        EXPECT_EQ(isAllowedDownloadURL(row.url, false), row.redirectTarget) << row.name;
    }
    for (const auto& image : UbuntuImage::catalog()) EXPECT_TRUE(isAllowedDownloadURL(image.url)) << image.id;
}

TEST(UbuntuDownloadTest, RefusedImagesTouchNothing) {
    const UbuntuImage good = UbuntuImage::catalog().front();
    struct Row {
        const char* name;
        std::string url;
        std::string sha256;
        bool folderMade;  // the digest is checked after the folder is made
    };
    const std::vector<Row> rows{
        {"http", "http://releases.ubuntu.com/x.iso", good.sha256, false},
        {"other host", "https://example.test/x.iso", good.sha256, false},
        {"user", "https://u@releases.ubuntu.com/x.iso", good.sha256, false},
        {"password", "https://u:p@releases.ubuntu.com/x.iso", good.sha256, false},
        {"digest in capitals", good.url, "C3514BF0056180D09376462A7A1B4F213C1D6E8EA67FAE5C25099C6FD3D8274B", true},
        {"short digest", good.url, "c3514bf0", true},
        {"digest with a line break", good.url, good.sha256 + "\n", true},
        {"path in the digest", good.url, "../../../../../../../../../../../../../../../../../../../../../etc/x", true},
    };
    for (const auto& row : rows) {
        tarneltesting::TempDir dir;
        const auto cache = dir / "cache";
        UbuntuImage image = good;
        image.url = row.url;
        image.sha256 = row.sha256;
        Cancellation cancellation;
        int events = 0;
        try {
            UbuntuDownload(cache).fetch(image, cancellation, [&](const PreparationEvent&) { ++events; });
            ADD_FAILURE() << row.name << ": fetched";
        } catch (const SetupError& error) {
            EXPECT_EQ(error.failure(), SetupFailure::downloadFailed) << row.name;
        }
        EXPECT_EQ(events, 0) << row.name;
        EXPECT_EQ(std::filesystem::exists(cache), row.folderMade) << row.name;
        if (row.folderMade) {
            EXPECT_TRUE(std::filesystem::is_empty(cache)) << row.name;
        }
    }
}

TEST(UbuntuDownloadTest, ResumeRecordForm) {
    const ResumeRecord record{"https://releases.ubuntu.com/x.iso", "\"abc\"", 3000000000ULL};
    EXPECT_EQ(decodeResumeRecord(encodeResumeRecord(record)), record);
    struct Row {
        const char* name;
        std::string text;
        bool decodes;
    };
    const std::vector<Row> rows{
        {"complete", R"({"url":"https://releases.ubuntu.com/x.iso","validator":"\"a\"","length":5})", true},
        {"unknown key ignored", R"({"url":"u","validator":"v","length":5,"extra":1})", true},
        {"missing validator", R"({"url":"u","length":5})", false},
        {"empty validator", R"({"url":"u","validator":"","length":5})", false},
        {"validator with a control character", R"({"url":"u","validator":"a\u0000b","length":5})", false},
        {"validator with a line break", R"({"url":"u","validator":"a\r\nb","length":5})", false},
        {"validator beyond ASCII", R"({"url":"u","validator":"\u00e9","length":5})", false},
        {"zero length", R"({"url":"u","validator":"v","length":0})", false},
        {"negative length", R"({"url":"u","validator":"v","length":-5})", false},
        {"fractional length", R"({"url":"u","validator":"v","length":5.5})", false},
        {"length as text", R"({"url":"u","validator":"v","length":"5"})", false},
        {"empty url", R"({"url":"","validator":"v","length":5})", false},
        {"array", R"([1,2])", false},
        {"truncated", R"({"url":)", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) EXPECT_EQ(decodeResumeRecord(row.text).has_value(), row.decodes) << row.name;
}

TEST(UbuntuDownloadTest, ResumeValidatorChoice) {
    using Text = std::optional<std::string>;
    struct Row {
        const char* name;
        Text etag;
        Text lastModified;
        Text expected;
    };
    const std::vector<Row> rows{
        {"strong ETag first", "\"e\"", "Tue, 05 Aug 2025 10:00:00 GMT", "\"e\""},
        {"weak ETag gives way", "W/\"e\"", "Tue, 05 Aug 2025 10:00:00 GMT", "Tue, 05 Aug 2025 10:00:00 GMT"},
        {"weak ETag alone", "W/\"e\"", std::nullopt, std::nullopt},
        {"date alone", std::nullopt, "Tue, 05 Aug 2025 10:00:00 GMT", "Tue, 05 Aug 2025 10:00:00 GMT"},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
        {"unsafe ETag", "\"e\"\r\nX: y", std::nullopt, std::nullopt},
        {"overlong ETag", std::string(1025, 'e'), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(resumeValidator(row.etag, row.lastModified), row.expected) << row.name;
}

}  // namespace
}  // namespace tarnelsetup
