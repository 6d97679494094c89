/*
 * Checks ToolRunner, which starts a named tool from its tools folder in a working folder and
 * returns the tool's captured text, and BoundedOutput, which caps that text. Each test builds a
 * Workbench and writes small shell scripts under the allowed tool names. The scripts leave marker
 * or pid files in $HOME, which the runner sets to the working folder, so the test can see what
 * ran. Failures are read as SetupFailure values through failureOf. Process-group cleanup after
 * time-outs, cancellation and the runner's own death is checked by scanning /proc for living group
 * members.
 */
#include "tarnelsetup/tool_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <system_error>

#include "tarnelsetup/bounded_output.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/unique_fd.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::failureOf;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::waitUntil;
using tarneltesting::writeFile;
using tarneltesting::writeScript;

// A tools folder and a working folder of one test.
struct Workbench {
    // Members are initialised in declaration order, so dir must come first: tools, work and runner
    // are built from it.
    TempDir dir;
    fs::path tools = dir / "tools";
    fs::path work = dir / "work";
    ToolRunner runner{tools};
    Cancellation cancellation;

    Workbench() {
        fs::create_directory(tools);
        fs::create_directory(work);
    }
    std::string run(const std::string& tool, bool includeStandardError = false, double timeout = 30) {
        // Passes no arguments and no inherited file. Tests that need either call runner.run
        // directly.
        return runner.run(tool, {}, work, cancellation, includeStandardError, timeout);
    }
};

// Processes of a group that are still alive (zombies waiting for a reaper do not count).
int livingMembersOfGroup(int group) {
    int count = 0;
    // Each /proc entry is tried. Entries that are not processes have no stat file, so getline
    // fails and they are skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The command name in parentheses may itself contain spaces or ')', so the fields are read
        // after the last ')'. The +2 skips ") ", and then state, parent and process group follow.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int parent = 0, processGroup = 0;
        rest >> state >> parent >> processGroup;
        if (processGroup == group && state != 'Z' && state != 'X') ++count;
    }
    return count;
}

// Whether every member of the group whose leader wrote `pidFile` ends. A member killed by the runner is gone
// only once the kernel has ended it, a moment after the signal: its run may return before that.
bool groupEnds(const fs::path& pidFile) {
    // The script writes its own $$. The runner puts the tool in its own group (see
    // ChildStartsWithDefaultSignalsInItsOwnGroup), so that pid is also the group id.
    const int group = std::stoi(readFile(pidFile));
    // waitUntil polls, and this is false if a member is still alive when it gives up.
    return waitUntil([&] { return livingMembersOfGroup(group) == 0; });
}

TEST(ToolRunnerTest, RefusedToolsStartNothing) {
    struct Row {
        const char* name;
        std::string tool;
    };
    // Only the exact lower-case names of the tools pass. A shell, a padded name, a capitalised
    // name, a relative path and the empty name are refused although scripts by those names exist.
    // An allowed name that is absent, not executable or a folder is refused the same way.
    const std::vector<Row> rows{
        {"a shell", "sh"},
        {"trailing space", "xorriso "},
        {"upper case", "Xorriso"},
        {"a path", "../tools/xorriso"},
        {"empty name", ""},
        {"allowed but missing", "mcopy"},
        {"allowed but not executable", "mtype"},
        {"allowed but a folder", "mdir"},
    };
    Workbench bench;
    // xorriso is written too, so the "../tools/xorriso" row would find a real script if paths were
    // followed.
    for (const char* name : {"sh", "xorriso ", "Xorriso", "xorriso"})
        writeScript(bench.tools / name, "touch \"$HOME/launched\"");
    writeScript(bench.tools / "mtype", "touch \"$HOME/launched\"");
    // Mode 0644 removes the execute bits from an otherwise valid script.
    fs::permissions(bench.tools / "mtype", fs::perms(0644));
    fs::create_directory(bench.tools / "mdir");
    for (const auto& row : rows) {
        EXPECT_EQ(failureOf([&] { bench.run(row.tool); }), SetupFailure::missingTools) << row.name;
        // HOME is the working folder, so any launch would leave this marker there.
        EXPECT_FALSE(fs::exists(bench.work / "launched")) << row.name;
    }
}

TEST(ToolRunnerTest, CancelledBeforehandStartsNothing) {
    Workbench bench;
    writeScript(bench.tools / "xorriso", "touch \"$HOME/launched\"");
    // Cancelling before the run means no process is started at all.
    bench.cancellation.cancel();
    EXPECT_EQ(failureOf([&] { bench.run("xorriso"); }), SetupFailure::cancelled);
    EXPECT_FALSE(fs::exists(bench.work / "launched"));
}

TEST(ToolRunnerTest, CapturedText) {
    struct Row {
        const char* name;
        std::string script;
        bool includeStandardError;
        std::string expected;
    };
    // These are the expected texts when a stream exceeds the cap, which the 1 MiB rows show it
    // does: each stream keeps only its first kCapacity bytes.
    const std::string capA(BoundedOutput::kCapacity, 'a');
    const std::string capB(BoundedOutput::kCapacity, 'b');
    // tr turns the NUL bytes into the letter appended to this command, giving 1 MiB of that
    // letter.
    const std::string mebibyte = "head -c 1048576 /dev/zero | tr '\\0' ";
    // Standard error is appended after standard output, never interleaved: the concurrent row
    // still expects all a's, then all b's. A stream that is not valid UTF-8 is dropped whole,
    // while the other stream is kept.
    const std::vector<Row> rows{
        {"standard output only", "printf out; printf err >&2", false, "out"},
        {"standard error follows directly", "printf out; printf err >&2", true, "outerr"},
        {"nothing printed", "true", true, ""},
        {"standard output not UTF-8", "printf '\\377x'; printf err >&2", true, "err"},
        {"standard error not UTF-8", "printf out; printf '\\300' >&2", true, "out"},
        {"multibyte text kept", "printf 'gr\\303\\274n'", false, "gr\xc3\xbcn"},
        {"1 MiB on standard output", mebibyte + "a", false, capA},
        {"1 MiB on both streams at once", "(" + mebibyte + "b >&2) & " + mebibyte + "a; wait", true,
         capA + capB},
    };
    Workbench bench;
    for (const auto& row : rows) {
        writeScript(bench.tools / "xorriso", row.script);
        // Each row overwrites the same script, so one Workbench serves every row.
        EXPECT_EQ(bench.run("xorriso", row.includeStandardError), row.expected) << row.name;
    }
}

TEST(ToolRunnerTest, FailedToolsDropTheirOutput) {
    struct Row {
        const char* name;
        std::string script;
    };
    // Any non-zero exit and any death by signal give preparationFailed, and the run throws, so
    // partial output such as "partial" is never returned.
    const std::vector<Row> rows{
        {"exit status 1", "echo partial; exit 1"},
        {"exit status 255", "exit 255"},
        {"killed by a signal", "kill -KILL $$"},
    };
    Workbench bench;
    for (const auto& row : rows) {
        writeScript(bench.tools / "mformat", row.script);
        EXPECT_EQ(failureOf([&] { bench.run("mformat"); }), SetupFailure::preparationFailed) << row.name;
    }
}

TEST(ToolRunnerTest, ChildSeesExactlyTheFixedEnvironment) {
    Workbench bench;
    // A copy of env makes the tool print exactly the environment it was given.
    fs::copy_file("/usr/bin/env", bench.tools / "xorriso");
    ::setenv("TARNEL_TEST_SHOULD_NOT_LEAK", "1", 1);
    // The variable set just before the run must not reach the child, so the environment is built
    // fresh rather than inherited.
    std::istringstream lines(bench.run("xorriso"));
    ::unsetenv("TARNEL_TEST_SHOULD_NOT_LEAK");
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) seen.push_back(line);
    // The order of environment entries is not fixed, so both lists are compared sorted.
    std::sort(seen.begin(), seen.end());
    // These five entries are the whole environment. HOME and TMPDIR both point at the working
    // folder.
    const std::vector<std::string> expected{
        "HOME=" + bench.work.string(),   "LC_ALL=C", "MTOOLS_SKIP_CHECK=1", "PATH=/usr/bin:/bin",
        "TMPDIR=" + bench.work.string(),
    };
    EXPECT_EQ(seen, expected);
}

TEST(ToolRunnerTest, WorkingFolderArgumentsAndStandardInput) {
    Workbench bench;
    // The script prints its working folder, what its standard input is, each argument in brackets,
    // and then whatever cat reads from standard input.
    writeScript(bench.tools / "mcopy",
                "pwd; readlink /proc/self/fd/0; for a in \"$@\"; do echo \"[$a]\"; done; cat");
    // The arguments include spaces, an empty string and shell characters. The expected text shows
    // they arrive verbatim, with no expansion, and that standard input is /dev/null, so cat adds
    // nothing.
    const std::string text = bench.runner.run("mcopy", {"-i", "two words", "", "$HOME;*"}, bench.work,
                                              bench.cancellation, false, 30);
    EXPECT_EQ(text, bench.work.string() + "\n/dev/null\n[-i]\n[two words]\n[]\n[$HOME;*]\n");
}

// Ignores and blocks the signals the command-line tool ignores (SIGPIPE) or reads on its own thread (SIGINT,
// SIGTERM, SIGHUP) in the calling thread; restores them on the way out.
class IgnoredAndBlockedSignals {
  public:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

    IgnoredAndBlockedSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigset_t all;
        sigemptyset(&all);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], &ignore, &old_[i]);
            sigaddset(&all, kSignals[i]);
        }
        ::pthread_sigmask(SIG_BLOCK, &all, &oldMask_);
    }
    ~IgnoredAndBlockedSignals() {
        ::pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &old_[i], nullptr);
    }

  private:
    struct sigaction old_[std::size(kSignals)]{};
    sigset_t oldMask_{};
};

// Reads a hexadecimal mask such as "\nSigBlk:\t0000000000000000" from /proc status text. The
// leading newline makes the key match only at the start of a line. The +2 skips the newline and
// the colon, and stoull skips the tab. A missing key gives all ones, so the checks below fail.
std::uint64_t statusMask(const std::string& status, const std::string& key) {
    const auto at = status.find("\n" + key + ":");
    if (at == std::string::npos) return ~0ULL;
    return std::stoull(status.substr(at + key.size() + 2), nullptr, 16);
}

TEST(ToolRunnerTest, ChildStartsWithDefaultSignalsInItsOwnGroup) {
    Workbench bench;
    // cat reads /proc/self as itself, so the files it prints describe the tool process.
    fs::copy_file("/usr/bin/cat", bench.tools / "mtype");
    std::string text;
    {
        // This scope ends before any check, so the test thread's signals are restored even when
        // the checks fail.
        IgnoredAndBlockedSignals parentState;
        text = bench.runner.run("mtype", {"/proc/self/stat", "/proc/self/status"}, bench.work,
                                bench.cancellation, false, 30);
    }
    std::istringstream stat(text);
    int pid = 0, parent = 0, group = 0;
    std::string name;
    char state = 0;
    // The name field is "(mtype)", which has no spaces, so plain >> reading stays aligned.
    stat >> pid >> name >> state >> parent >> group;
    EXPECT_EQ(group, pid) << "own process group";
    std::uint64_t parentIgnored = 0;
    // The kernel masks set bit signal-1. For example, SIGINT (2) is bit 1 and SIGTERM (15) is bit
    // 14.
    for (int signal : IgnoredAndBlockedSignals::kSignals) parentIgnored |= 1ULL << (signal - 1);
    // The four signals the parent ignored must be back at their default disposition in the child.
    EXPECT_EQ(statusMask(text, "SigIgn") & parentIgnored, 0u);
    // No signal at all may be blocked in the child, even though the parent thread blocked four.
    EXPECT_EQ(statusMask(text, "SigBlk"), 0u);
}

TEST(ToolRunnerTest, InheritedFileReachesThatRunAlone) {
    Workbench bench;
    writeScript(bench.tools / "xorriso", "cat /dev/fd/3");
    writeFile(bench.dir / "source", "verified bytes");
    // O_CLOEXEC keeps the descriptor out of any run that is not handed it explicitly. The runner
    // puts a handed descriptor at number 3, where the script reads it.
    const UniqueFd source(::open((bench.dir / "source").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(source.valid());
    // Another file under the name: the run reads the open file, never the name.
    writeFile(bench.dir / "other", "other bytes");
    fs::rename(bench.dir / "other", bench.dir / "source");
    EXPECT_EQ(bench.runner.run("xorriso", {}, bench.work, bench.cancellation, false, 30, source.get()),
              "verified bytes");
    // A run that was not given it has no descriptor 3 at all.
    EXPECT_EQ(failureOf([&] { bench.run("xorriso"); }), SetupFailure::preparationFailed);
}

TEST(ToolRunnerTest, CancellationDuringARunReturnsPromptly) {
    Workbench bench;
    // exec lets sleep keep the shell's pid, which is the group leader recorded in the pid file.
    writeScript(bench.tools / "xorriso", "echo $$ > \"$HOME/pid\"; exec sleep 30");
    auto running = std::async(std::launch::async, [&] {
        IgnoredAndBlockedSignals parentState;  // the child must still die on the terminate signal
        // The 600-second time-out leaves cancellation as the only thing that can end the run
        // within the test.
        return failureOf([&] { bench.run("xorriso", false, 600); });
    });
    // The file can exist before echo has written to it, so the wait also needs it to be non-empty.
    ASSERT_TRUE(
        waitUntil([&] { return fs::exists(bench.work / "pid") && !readFile(bench.work / "pid").empty(); }));
    bench.cancellation.cancel();
    // The 10-second bound is well below the 30-second sleep, so a ready result means the
    // cancellation acted.
    ASSERT_EQ(running.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(running.get(), SetupFailure::cancelled);
    EXPECT_TRUE(groupEnds(bench.work / "pid"));
}

TEST(ToolRunnerTest, TimeOutStopsTheToolAndItsChildren) {
    struct Row {
        const char* name;
        std::string script;
    };
    // The second script ignores SIGTERM and keeps starting sleep children. Its group can only end
    // if the runner goes beyond the terminate signal, and the children must end too.
    const std::vector<Row> rows{
        {"honours the terminate signal", "echo $$ > \"$HOME/pid\"; exec sleep 30"},
        {"ignores the terminate signal",
         "trap '' TERM; echo $$ > \"$HOME/pid\"; while :; do sleep 0.1; done"},
    };
    for (const auto& row : rows) {
        Workbench bench;
        writeScript(bench.tools / "xorriso", row.script);
        // A time-out is reported as preparationFailed, not as a failure of its own.
        EXPECT_EQ(failureOf([&] { bench.run("xorriso", false, 1.0); }), SetupFailure::preparationFailed)
            << row.name;
        // groupEnds reads the pid file with stoi, so a missing file must stop the row here.
        ASSERT_TRUE(fs::exists(bench.work / "pid")) << row.name;
        EXPECT_TRUE(groupEnds(bench.work / "pid")) << row.name;
    }
}

TEST(ToolRunnerTest, LeftoverHoldingTheOutputIsStopped) {
    // The tool exits at once, but the sleep it left behind keeps both pipes open.
    struct Row {
        const char* name;
        double timeout;
        bool cancel;
        SetupFailure expected;
    };
    const std::vector<Row> rows{
        {"time-out", 1.0, false, SetupFailure::preparationFailed},
        {"cancellation", 600, true, SetupFailure::cancelled},
    };
    for (const auto& row : rows) {
        Workbench bench;
        // The backgrounded sleep inherits the output pipes and outlives the script. The pipes
        // never reach end of file, so the run can only finish through its time-out or
        // cancellation.
        writeScript(bench.tools / "xorriso",
                    "echo $$ > \"$HOME/pid\"; sleep 30 & echo started > \"$HOME/left\"");
        auto running = std::async(
            std::launch::async, [&] { return failureOf([&] { bench.run("xorriso", false, row.timeout); }); });
        if (row.cancel) {
            // Cancelling only after "left" exists means the leftover sleep is already running.
            ASSERT_TRUE(waitUntil([&] { return fs::exists(bench.work / "left"); })) << row.name;
            bench.cancellation.cancel();
        }
        ASSERT_EQ(running.wait_for(std::chrono::seconds(10)), std::future_status::ready) << row.name;
        EXPECT_EQ(running.get(), row.expected) << row.name;
        EXPECT_TRUE(groupEnds(bench.work / "pid")) << row.name;
    }
}

TEST(ToolRunnerTest, AToolDiesWithTheProcessThatRunsIt) {
    // The runner's process is killed outright, so nothing of it can stop the tool: the tool must not stay.
    Workbench bench;
    // Writing to pid.new and then moving it makes "pid" appear only with its full contents.
    writeScript(bench.tools / "xorriso",
                "echo $$ > \"$HOME/pid.new\"; mv \"$HOME/pid.new\" \"$HOME/pid\"; exec sleep 600");
    // The run happens in a forked process, so the test can kill the runner outright while the tool
    // is still running.
    const pid_t runnerProcess = ::fork();
    ASSERT_GE(runnerProcess, 0);
    if (runnerProcess == 0) {
        // Every exception is caught and _exit is used, so the forked copy never returns into the
        // test framework or runs destructors such as the TempDir's.
        try {
            bench.run("xorriso", false, 600);
        } catch (...) {
        }
        ::_exit(0);
    }
    ASSERT_TRUE(waitUntil([&] { return fs::exists(bench.work / "pid"); }));
    const int tool = std::stoi(readFile(bench.work / "pid"));
    // The tool is not the test's child and cannot be waited for, but a pidfd becomes readable once
    // the process has ended.
    const UniqueFd toolEnd(static_cast<int>(::syscall(SYS_pidfd_open, tool, 0)));
    ASSERT_TRUE(toolEnd.valid());
    ::kill(runnerProcess, SIGKILL);
    int status = 0;
    ::waitpid(runnerProcess, &status, 0);
    // POLLIN on a pidfd reports that the process has ended. The wait is up to 10 seconds.
    pollfd ended{toolEnd.get(), POLLIN, 0};
    const bool gone = ::poll(&ended, 1, 10000) == 1;
    EXPECT_TRUE(gone) << "the tool outlived the process that ran it";
    // Stops the tool by hand if it survived, so a failed check leaves no stray process.
    if (!gone) ::kill(tool, SIGKILL);
}

TEST(ToolRunnerTest, ToolKilledDuringACancelledRunIsCancelled) {
    // The tool fails on its own after the operation was cancelled: the run still reports the cancellation.
    Workbench bench;
    // The script dies by its own SIGINT only after "die" exists, which is after the cancellation
    // below.
    writeScript(bench.tools / "xorriso", "while [ ! -e \"$HOME/die\" ]; do sleep 0.01; done; kill -INT $$");
    auto running = std::async(std::launch::async, [&] { return failureOf([&] { bench.run("xorriso"); }); });
    // The runner may stop the tool itself or see it die on its own first. Either order must end as
    // cancelled.
    bench.cancellation.cancel();
    writeFile(bench.work / "die", "");
    EXPECT_EQ(running.get(), SetupFailure::cancelled);
}

TEST(ToolRunnerTest, UnlaunchableToolIsAPlatformError) {
    Workbench bench;
    // The file is executable but has no #! line and is not a binary, so the kernel cannot start
    // it. That surfaces as a std::system_error, not as a SetupFailure.
    writeFile(bench.tools / "xorriso", "not a program");
    fs::permissions(bench.tools / "xorriso", fs::perms(0755));
    EXPECT_THROW(bench.run("xorriso"), std::system_error);
}

TEST(ToolRunnerTest, AvailableNeedsTheFourToolsOnly) {
    struct Row {
        const char* name;
        std::vector<std::string> executables;
        std::vector<std::string> plainFiles;
        bool expected;
    };
    // available() needs xorriso, mformat, mcopy and mtype all present and executable. mdir makes
    // no difference either way.
    const std::vector<Row> rows{
        {"all four", {"xorriso", "mformat", "mcopy", "mtype"}, {}, true},
        {"mdir is not needed", {"xorriso", "mformat", "mcopy", "mtype", "mdir"}, {}, true},
        {"mtype missing", {"xorriso", "mformat", "mcopy", "mdir"}, {}, false},
        {"mtype not executable", {"xorriso", "mformat", "mcopy"}, {"mtype"}, false},
        {"xorriso missing", {"mformat", "mcopy", "mtype"}, {}, false},
        {"empty folder", {}, {}, false},
    };
    for (const auto& row : rows) {
        TempDir dir;
        for (const auto& name : row.executables) writeScript(dir / name, "true");
        for (const auto& name : row.plainFiles) {
            writeScript(dir / name, "true");
            fs::permissions(dir / name, fs::perms(0644));
        }
        EXPECT_EQ(ToolRunner{dir.path()}.available(), row.expected) << row.name;
    }
    // A tools folder that does not exist gives false rather than an exception.
    EXPECT_FALSE(ToolRunner{"/nonexistent-tools"}.available());
}

TEST(BoundedOutputTest, KeepsTheFirstBytesUpToTheCapacity) {
    struct Row {
        const char* name;
        std::vector<std::size_t> chunks;
        std::size_t expected;
    };
    // For example, in the crossing row the second chunk adds 16384 'b' bytes after kCapacity-5 'a'
    // bytes, and only the first 5 'b' bytes are kept.
    const std::vector<Row> rows{
        {"below", {10, 20}, 30},
        {"exactly", {BoundedOutput::kCapacity}, BoundedOutput::kCapacity},
        {"crossing inside a chunk", {BoundedOutput::kCapacity - 5, 16384}, BoundedOutput::kCapacity},
        {"after the cap", {BoundedOutput::kCapacity, 1, 16384}, BoundedOutput::kCapacity},
    };
    for (const auto& row : rows) {
        BoundedOutput output;
        char next = 'a';
        std::string expected;
        for (std::size_t size : row.chunks) {
            // Each chunk uses the next letter, so the kept bytes show both which bytes survive and
            // their order.
            std::string chunk(size, next++);
            output.append(chunk);
            expected += chunk;
        }
        EXPECT_EQ(output.bytes(), expected.substr(0, row.expected)) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup
