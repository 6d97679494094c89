// `prepare` end to end: tarnel-setup-fixture as a process, the real xorriso and mtools, a fixture image.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <sstream>

#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/preparation_event.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/fixture_kit.h"
#include "tarneltesting/temp_dir.h"

namespace {

using tarneltesting::linesOf;
namespace fs = std::filesystem;
using tarneltesting::ChildProcess;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// A fixture image, its one-row catalog, a payload and a request for it whose ticket is valid now.
class PrepareCommandTest : public ::testing::Test {
  protected:
    TempDir dir_{"tarnel-cli-prepare"};
    // Every path the tests use lives under this one temporary folder, so leftNothing and
    // processesMentioning can judge a run by this folder alone.
    fs::path output_ = dir_ / "out" / "tarnel.iso";
    // The workspace must still exist after a successful run, because fs::is_empty throws for a
    // missing path; the first test relies on that.
    fs::path workspace_ = dir_ / "workspace";
    fs::path request_ = dir_ / "request.json";
    fs::path catalog_ = dir_ / "catalog.json";

    // Runs before each test, so every test starts with a freshly written kit in its own folder.
    void SetUp() override { tarneltesting::writeFixtureKit(dir_.path()); }

    // --catalog comes before the subcommand, while --request "-" makes the program read its
    // request from standard input, which each test fills from a file it chooses; the tools come
    // from /usr/bin.
    std::vector<std::string> arguments() const {
        return {"--catalog",
                catalog_.string(),
                "prepare",
                "--request",
                "-",
                "--tools",
                "/usr/bin",
                "--payload",
                (dir_ / "payload").string(),
                "--workspace",
                workspace_.string()};
    }

    // A folder that was never made counts as empty, so a run that fails before creating the
    // workspace or the output folder still passes; a single file left in either gives false.
    bool leftNothing() const {
        for (const fs::path& folder : {workspace_, dir_ / "out"}) {
            if (fs::exists(folder) && !fs::is_empty(folder)) return false;
        }
        return true;
    }
};

TEST_F(PrepareCommandTest, PreparesFromStandardInputThenRefusesTheSameOutput) {
    // The third argument is the file the child reads as standard input; the output path is in no
    // argument, yet the result must report output_.
    const auto first = tarneltesting::runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, arguments(), request_.string());
    EXPECT_EQ(first.exitCode(), 0) << first.out << first.err;
    EXPECT_EQ(first.err, "");
    const auto lines = linesOf(first.out);
    // At least the progress events from verifying_source to complete, then the result object as
    // the final line.
    ASSERT_GE(lines.size(), 8u);
    for (const auto& line : lines) {
        // Each line is one JSON object written with sorted keys.
        EXPECT_EQ(tarnelsetup::writeJSON(tarnelsetup::parseJSON(line)), line);
    }
    EXPECT_EQ(lines.front(), R"({"phase":"verifying_source","progress":0})");
    // complete is the next-to-last line because the result record always follows it.
    EXPECT_EQ(lines[lines.size() - 2], R"({"phase":"complete","progress":1})");
    const auto result = tarnelsetup::PreparationResult::fromJSON(tarnelsetup::parseJSON(lines.back()));
    EXPECT_EQ(result.path, output_.string());
    EXPECT_EQ(static_cast<std::uintmax_t>(result.bytes), fs::file_size(output_));
    EXPECT_EQ(result.imageMode, "install");
    EXPECT_TRUE(fs::is_empty(workspace_));

    // The same request again must find the image from the first run and refuse with outputExists
    // and exit 1.
    const auto again = tarneltesting::runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, arguments(), request_.string());
    EXPECT_EQ(again.exitCode(), 1);
    EXPECT_EQ(linesOf(again.out).back(), R"({"code":"outputExists","phase":"failed"})");
    // The refused run must neither truncate nor replace the image the first run made.
    EXPECT_EQ(fs::file_size(output_), static_cast<std::uintmax_t>(result.bytes));
}

TEST_F(PrepareCommandTest, SignalsCancelTheRunAndLeaveNothing) {
    struct Row {
        const char* name;
        int signal;
        // Its name is waited for on standard output before the signal is sent, so the signal
        // arrives only after that event has been printed.
        const char* phase;  // the event after which the signal comes
    };
    const std::vector<Row> rows{
        {"SIGINT in the tool runs", SIGINT, "checking_layout"},
        {"SIGTERM in the tool runs", SIGTERM, "checking_layout"},
        {"SIGHUP while the image is assembled", SIGHUP, "assembling_image"},
    };
    for (const auto& row : rows) {
        ChildProcess child(TARNEL_SETUP_FIXTURE_PROGRAM, arguments(), request_.string());
        ASSERT_TRUE(child.waitForOutput([&](const std::string& out) {
            return out.find(row.phase) != std::string::npos;
        })) << row.name;
        const auto sent = std::chrono::steady_clock::now();
        child.signal(row.signal);
        const auto outcome = child.finish();
        // Four seconds is the limit from signal to exit, so cancellation cannot wait for running
        // tools to finish on their own.
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(4)) << row.name;
        // All three signals end the same way, with status 130 and the cancelled code, rather than
        // with a status tied to the signal.
        EXPECT_EQ(outcome.exitCode(), 130) << row.name;
        EXPECT_EQ(linesOf(outcome.out).back(), R"({"code":"cancelled","phase":"failed"})") << row.name;
        EXPECT_TRUE(leftNothing()) << row.name;
        EXPECT_FALSE(fs::exists(output_)) << row.name;
        // No process mentioning the temporary folder may remain, so anything the child started
        // must be gone as well.
        EXPECT_EQ(tarneltesting::processesMentioning(dir_.path().string()), std::vector<int>{}) << row.name;
    }
}

TEST_F(PrepareCommandTest, AReaderThatStopsReadingStopsTheRun) {
    // As `tarnel-setup prepare ... | sed '/writing_private_setup/q'` does.
    ChildProcess child(TARNEL_SETUP_FIXTURE_PROGRAM, arguments(), request_.string());
    ASSERT_TRUE(child.waitForOutput(
        [](const std::string& out) { return out.find("writing_private_setup") != std::string::npos; }));
    // Closing the reading end makes the child's next event write fail, as when a pipe reader quits
    // early.
    child.closeOutput();
    const auto outcome = child.finish();
    // Losing the reader is an ordinary failure with status 1 and nothing on standard error, and
    // the run still cleans up.
    EXPECT_EQ(outcome.exitCode(), 1);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(leftNothing());
    EXPECT_FALSE(fs::exists(output_));
    EXPECT_EQ(tarneltesting::processesMentioning(dir_.path().string()), std::vector<int>{});
}

TEST_F(PrepareCommandTest, OutputThatCannotBeWrittenStopsTheRun) {
    const auto outcome =
        tarneltesting::runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, arguments(), request_.string(), "/dev/full");
    EXPECT_EQ(outcome.exitCode(), 1);
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(fs::exists(output_));
    EXPECT_TRUE(leftNothing());
}

TEST_F(PrepareCommandTest, EndlessStandardInputIsRefused) {
    // /dev/zero never ends, so the program must stop at its request size cap instead of waiting
    // for end of input.
    const auto outcome = tarneltesting::runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, arguments(), "/dev/zero");
    EXPECT_EQ(outcome.exitCode(), 1);
    // Exactly one line with nothing before it: the request is refused before any progress event.
    EXPECT_EQ(outcome.out, "{\"code\":\"invalidConfiguration\",\"phase\":\"failed\"}\n");
    EXPECT_TRUE(leftNothing());
}

}  // namespace
