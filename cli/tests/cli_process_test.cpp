// The shipped program as a process: start-up, signals and streams.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tarnelcli/cli.h"
#include "tarneltesting/child_process.h"

namespace {

using tarneltesting::ProcessOutcome;
using tarneltesting::runToEnd;

TEST(CLIProcessTest, CatalogAndUsageExitCodes) {
    ProcessOutcome catalog = runToEnd(TARNEL_SETUP_PROGRAM, {"catalog"});
    ASSERT_TRUE(WIFEXITED(catalog.status));
    EXPECT_EQ(WEXITSTATUS(catalog.status), 0);
    EXPECT_EQ(catalog.out.front(), '[');
    EXPECT_EQ(catalog.err, "");

    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"nonsense"}, {"download", "--image", "nope", "--cache", "/tmp/c"}}) {
        ProcessOutcome usage = runToEnd(TARNEL_SETUP_PROGRAM, arguments);
        ASSERT_TRUE(WIFEXITED(usage.status));
        EXPECT_EQ(WEXITSTATUS(usage.status), 2);
        EXPECT_EQ(usage.out, "");
        EXPECT_EQ(usage.err, tarnelcli::kUsageText);
    }
}

}  // namespace
