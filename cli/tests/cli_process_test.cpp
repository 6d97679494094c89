// The shipped program as a process: start-up, signals and streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tarnelcli/cli.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/unique_fd.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace {

using tarneltesting::ChildProcess;
using tarneltesting::ProcessOutcome;
using tarneltesting::runToEnd;

// The real catalog run exits 0 with a JSON array on standard output and writes nothing to standard
// error.
TEST(CLIProcessTest, CatalogAndUsageExitCodes) {
    ProcessOutcome catalog = runToEnd(TARNEL_SETUP_PROGRAM, {"catalog"});
    ASSERT_TRUE(WIFEXITED(catalog.status));
    EXPECT_EQ(WEXITSTATUS(catalog.status), 0);
    EXPECT_EQ(catalog.out.front(), '[');
    EXPECT_EQ(catalog.err, "");

    // An empty argument list, an unknown command and a download of an image the catalog lacks are
    // all usage errors. Each exits 2, leaves standard output empty and prints exactly the usage
    // text on standard error.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"nonsense"}, {"download", "--image", "nope", "--cache", "/tmp/c"}}) {
        ProcessOutcome usage = runToEnd(TARNEL_SETUP_PROGRAM, arguments);
        ASSERT_TRUE(WIFEXITED(usage.status));
        EXPECT_EQ(WEXITSTATUS(usage.status), 2);
        EXPECT_EQ(usage.out, "");
        EXPECT_EQ(usage.err, tarnelcli::kUsageText);
    }
}

// With standard output on /dev/full every write fails. The run must still end with 1 and stay
// silent on standard error, although its result never arrived.
TEST(CLIProcessTest, OutputThatCannotBeWrittenIsAFailure) {
    const ProcessOutcome catalog = runToEnd(TARNEL_SETUP_PROGRAM, {"catalog"}, "/dev/null", "/dev/full");
    EXPECT_EQ(catalog.exitCode(), 1);
    EXPECT_EQ(catalog.err, "");
}

// `prepare` of a request whose ticket ran out long ago: the engine refuses it before touching anything, which
// proves the request was read and decoded.
std::vector<std::string> prepareArguments(const std::string& request, const tarneltesting::TempDir& dir) {
    // Payload and workspace lie inside the temporary folder but are never created. If the
    // workspace is still absent after the run, nothing was prepared.
    return {"prepare",
            "--request",
            request,
            "--tools",
            "/usr/bin",
            "--payload",
            (dir / "payload").string(),
            "--workspace",
            (dir / "workspace").string()};
}

// A FIFO with a writer end held open by the test, so a reader's open never waits.
struct RequestPipe {
    // On Linux, opening a FIFO read-write returns at once without a reader. Holding this end keeps
    // any reader from seeing end-of-file until it is reset.
    explicit RequestPipe(const std::filesystem::path& path) : path(path) {
        if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
        writer = tarnelsetup::UniqueFd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    }
    std::filesystem::path path;
    tarnelsetup::UniqueFd writer;
};

// Both "-" and /dev/stdin must read the request from the FIFO the child gets as its input. The
// request is written before the child starts, and the pipe's buffer holds it meanwhile.
TEST(CLIProcessTest, RequestThroughAPipe) {
    const std::string request = tarnelsetup::writeJSON(tarneltesting::sampleRequest().toJSON());
    for (const std::string source : {"-", "/dev/stdin"}) {
        tarneltesting::TempDir dir;
        RequestPipe pipe(dir / "request");
        ASSERT_EQ(::write(pipe.writer.get(), request.data(), request.size()),
                  static_cast<ssize_t>(request.size()))
            << source;
        ChildProcess child(TARNEL_SETUP_PROGRAM, prepareArguments(source, dir), pipe.path.string());
        // The child has its end now; the last writer leaving ends the request.
        pipe.writer.reset();
        const ProcessOutcome outcome = child.finish();
        EXPECT_EQ(outcome.exitCode(), 1) << source;
        // expiredTicket, with exit 1 rather than the usage code 2, shows that the request bytes
        // were read to their end and decoded.
        EXPECT_EQ(outcome.out, "{\"code\":\"expiredTicket\",\"phase\":\"failed\"}\n") << source;
        EXPECT_FALSE(std::filesystem::exists(dir / "workspace")) << source;
    }
}

// SIGINT must end the wait in both cases: a writer that holds the pipe open but stays silent, and
// no writer at all. The second case works because the non-blocking open does not wait.
TEST(CLIProcessTest, InterruptEndsTheWaitOnASilentRequestWriter) {
    struct Row {
        const char* name;
        bool writerOpen;
    };
    for (const Row& row : {Row{"writer open but silent", true}, Row{"no writer yet", false}}) {
        tarneltesting::TempDir dir;
        RequestPipe pipe(dir / "request");
        if (!row.writerOpen) pipe.writer.reset();
        ChildProcess child(TARNEL_SETUP_PROGRAM, prepareArguments(pipe.path.string(), dir));
        // The test waits until the child holds the FIFO open, so the interrupt arrives during the
        // read wait and not before it.
        ASSERT_TRUE(child.waitUntil([&] { return child.holdsOpen(pipe.path); })) << row.name;
        child.signal(SIGINT);
        const ProcessOutcome outcome = child.finish();
        // 130 is 128 plus SIGINT's 2, the exit code of a cancelled run.
        EXPECT_EQ(outcome.exitCode(), 130) << row.name;
        EXPECT_EQ(outcome.out, "{\"code\":\"cancelled\",\"phase\":\"failed\"}\n") << row.name;
        EXPECT_EQ(outcome.err, "") << row.name;
    }
}

}  // namespace
