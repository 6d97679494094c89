// The shipped program as a process: start-up, signals and streams.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tarnelcli/cli.h"

extern char** environ;

namespace {

struct ProcessResult {
    int status;
    std::string out;
    std::string err;
};

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

ProcessResult runProgram(std::vector<std::string> arguments) {
    int out[2];
    int err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    arguments.insert(arguments.begin(), TARNEL_SETUP_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, TARNEL_SETUP_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    ProcessResult result{};
    result.out = drain(out[0]);
    result.err = drain(err[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

TEST(CLIProcessTest, CatalogAndUsageExitCodes) {
    ProcessResult catalog = runProgram({"catalog"});
    ASSERT_TRUE(WIFEXITED(catalog.status));
    EXPECT_EQ(WEXITSTATUS(catalog.status), 0);
    EXPECT_EQ(catalog.out.front(), '[');
    EXPECT_EQ(catalog.err, "");

    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"nonsense"}, {"download", "--image", "nope", "--cache", "/tmp/c"}}) {
        ProcessResult usage = runProgram(arguments);
        ASSERT_TRUE(WIFEXITED(usage.status));
        EXPECT_EQ(WEXITSTATUS(usage.status), 2);
        EXPECT_EQ(usage.out, "");
        EXPECT_EQ(usage.err, tarnelcli::kUsageText);
    }
}

}  // namespace
