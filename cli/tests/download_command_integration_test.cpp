// `download` end to end: tarnel-setup-fixture as a process against a local HTTPS server for both Ubuntu hosts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <sstream>

#include "tarneltesting/child_process.h"
#include "tarneltesting/fake_ubuntu_mirror.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace {

using tarneltesting::linesOf;
using tarneltesting::BodyOptions;
using tarneltesting::BodySource;
using tarneltesting::FakeUbuntuMirror;

constexpr std::uint64_t kMiB = 1024 * 1024;

// Each test owns a local HTTPS mirror and a temporary folder. The fixture program reaches the
// mirror through the arguments the mirror supplies.
class DownloadCommandTest : public ::testing::Test {
protected:
    FakeUbuntuMirror mirror_;
    tarneltesting::TempDir dir_;

    // The fixture program's arguments for `download` of the row `image` (the only row of its catalog).
    std::vector<std::string> downloadArguments(const tarnelsetup::UbuntuImage& image, const std::string& cache) {
        // Writes a one-row catalog file named after the image id. It replaces the program's
        // built-in catalog, so the URL and digest come from the test.
        const auto catalog = dir_ / (image.id + "-catalog.json");
        tarneltesting::writeFile(catalog, tarnelsetup::writeJSON(tarnelsetup::catalogToJSON(std::vector{image})));
        auto arguments = mirror_.fixtureArguments();
        // --catalog comes before the command word, where the fixture program takes it as its own
        // option. After the word it would belong to the command.
        for (const std::string& word : {std::string("--catalog"), catalog.string(), std::string("download"),
                                        std::string("--image"), image.id, std::string("--cache"), cache}) {
            arguments.push_back(word);
        }
        return arguments;
    }
};

// Covers a verified download, a 404, a body whose digest differs and a relative cache folder. Each
// row must end with a single result line, exit 0 or 1, and print nothing on standard error.
TEST_F(DownloadCommandTest, PrintsEventsThenTheRecord) {
    const BodySource body = BodySource::pattern(3 * kMiB, 21);
    mirror_.serve("/24.04/cli.iso", body);
    mirror_.server().route("GET", "/24.04/missing.iso", [](const httplib::Request&, httplib::Response& response) {
        tarneltesting::HTTPSTestServer::respond(response, 404);
    });
    const std::string cache = (dir_ / "cache").string();
    auto image = FakeUbuntuMirror::imageFor(body, "/24.04/cli.iso");
    auto missing = FakeUbuntuMirror::imageFor(body, "/24.04/missing.iso");
    missing.id = "missing";
    // The "wrong" row takes its digest from a different pattern body while the mirror serves the
    // first body at the same path. The bytes therefore arrive but fail verification.
    auto wrong = FakeUbuntuMirror::imageFor(BodySource::pattern(3 * kMiB, 22), "/24.04/cli.iso");
    wrong.id = "wrong";
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string lastLine;
    };
    // The failing rows use cache folders of their own, so files left by one row cannot satisfy or
    // disturb another.
    const std::vector<Row> rows{
        {"verified download", downloadArguments(image, cache), 0,
         tarnelsetup::writeJSON(nlohmann::json{{"path", cache + "/" + image.sha256 + ".iso"}, {"phase", "downloaded"}})},
        {"not found", downloadArguments(missing, cache + "-missing"), 1, R"({"code":"downloadFailed","phase":"failed"})"},
        {"wrong digest", downloadArguments(wrong, cache + "-wrong"), 1, R"({"code":"checksumMismatch","phase":"failed"})"},
        {"relative cache", downloadArguments(image, "cache"), 1, R"({"code":"invalidConfiguration","phase":"failed"})"},
    };
    for (const auto& row : rows) {
        const auto outcome = tarneltesting::runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, row.arguments);
        EXPECT_EQ(outcome.exitCode(), row.exitCode) << row.name;
        EXPECT_EQ(outcome.err, "") << row.name;
        const auto lines = linesOf(outcome.out);
        ASSERT_FALSE(lines.empty()) << row.name;
        EXPECT_EQ(lines.back(), row.lastLine) << row.name;
        // Every line before the last is an event of the download, as one compact JSON line.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const auto event = tarnelsetup::PreparationEvent::fromJSON(tarnelsetup::parseJSON(lines[i]));
            EXPECT_TRUE(event.phase == "downloading" || event.phase == "verifying_download") << row.name << ": " << lines[i];
            EXPECT_EQ(tarnelsetup::writeJSON(event.toJSON()), lines[i]) << row.name;
        }
        // A successful run starts with downloading at progress 0 and ends with verifying_download
        // at progress 1, just before the record.
        if (row.exitCode == 0) {
            EXPECT_EQ(lines.front(), R"({"phase":"downloading","progress":0})") << row.name;
            EXPECT_EQ(lines[lines.size() - 2], R"({"phase":"verifying_download","progress":1})") << row.name;
        }
    }
}

// A FIFO planted where the cached image or the resume record belongs must not block the run. As
// the image it makes the run fail. As the resume record it is ignored, and the download starts
// over and succeeds.
TEST_F(DownloadCommandTest, FIFOsInTheCacheAreNeverWaitedOn) {
    const BodySource body = BodySource::pattern(2 * kMiB, 24);
    mirror_.serve("/24.04/fifo.iso", body);
    const auto image = FakeUbuntuMirror::imageFor(body, "/24.04/fifo.iso");
    const auto resumeCache = dir_ / "cache-resume";
    struct Row {
        const char* name;
        std::filesystem::path planted;
        int exitCode;
        std::string lastLine;
    };
    const std::vector<Row> rows{
        {"cached image", dir_ / "cache-iso" / (image.sha256 + ".iso"), 1,
         R"({"code":"preparationFailed","phase":"failed"})"},
        // An unreadable record only means starting over.
        {"resume record", resumeCache / (image.sha256 + ".resume"), 0,
         tarnelsetup::writeJSON(nlohmann::json{{"path", (resumeCache / (image.sha256 + ".iso")).string()},
                                               {"phase", "downloaded"}})},
    };
    for (const auto& row : rows) {
        // The cache folder is the planted path's parent, so each row's FIFO sits in the cache that
        // row runs against.
        const auto cache = row.planted.parent_path();
        std::filesystem::create_directories(cache);
        ASSERT_EQ(::mkfifo(row.planted.c_str(), 0600), 0) << row.name;
        // No writer ever comes: a run that waited on the FIFO would never end.
        const auto outcome =
            tarneltesting::runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, downloadArguments(image, cache));
        EXPECT_EQ(outcome.exitCode(), row.exitCode) << row.name;
        const auto lines = linesOf(outcome.out);
        ASSERT_FALSE(lines.empty()) << row.name;
        EXPECT_EQ(lines.back(), row.lastLine) << row.name;
    }
}

// The mirror pauses after 1 MiB and keeps the connection open. Stopping the run then, by SIGINT,
// by SIGHUP or by closing the output's reader, must leave the .resume and .partial files for a
// later run and no finished .iso.
TEST_F(DownloadCommandTest, StoppedTransfersKeepTheirResumeRecord) {
    const BodySource body = BodySource::pattern(8 * kMiB, 23);
    mirror_.serve("/24.04/paused.iso", body, BodyOptions{.etag = "\"s\"", .pauseAfter = kMiB});
    const auto image = FakeUbuntuMirror::imageFor(body, "/24.04/paused.iso");
    struct Row {
        const char* name;
        int signal;  // 0: the reader of the output goes away instead
        int exitCode;
    };
    const std::vector<Row> rows{
        {"SIGINT", SIGINT, 130},
        {"SIGHUP", SIGHUP, 130},
        {"reader gone", 0, 1},
    };
    for (const auto& row : rows) {
        const auto cache = dir_ / (std::string("cache-") + row.name);
        tarneltesting::ChildProcess child(TARNEL_SETUP_FIXTURE_PROGRAM,
                                          downloadArguments(image, cache.string()));
        // Bounded wait until the transfer has brought bytes and then paused with the connection open.
        ASSERT_TRUE(child.waitForOutput([](const std::string& out) { return linesOf(out).size() >= 3; }))
            << row.name;
        // Rows with signal 0 stop the run by closing the output's reader instead of sending a
        // signal.
        if (row.signal != 0) {
            child.signal(row.signal);
        } else {
            child.closeOutput();
            // More bytes mean more progress lines, whose writing fails.
            mirror_.server().resumePaused();
        }
        const auto outcome = child.finish();
        // Signals give 130 and a final cancelled line. A lost reader gives 1, and no output can be
        // checked because standard output was closed.
        EXPECT_EQ(outcome.exitCode(), row.exitCode) << row.name;
        EXPECT_EQ(outcome.err, "") << row.name;
        if (row.signal != 0) {
            EXPECT_EQ(linesOf(outcome.out).back(), R"({"code":"cancelled","phase":"failed"})") << row.name;
        }
        EXPECT_TRUE(std::filesystem::exists(cache / (image.sha256 + ".resume"))) << row.name;
        EXPECT_TRUE(std::filesystem::exists(cache / (image.sha256 + ".partial"))) << row.name;
        EXPECT_FALSE(std::filesystem::exists(cache / (image.sha256 + ".iso"))) << row.name;
    }
}

}  // namespace
