// recovery-key checks that end before the keyring is touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_run.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelcli {
namespace {

TEST(RecoveryKeyCommandTest, RefusesRelativePathsAndBadTicketsBeforeAnyKeyringAccess) {
    tarneltesting::TempDir dir;
    const std::string output = (dir / "key").string();
    const std::string workspace = (dir / "workspace").string();
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
    };
    // Each row must be refused with invalidConfiguration: a relative output or workspace; a
    // relative first --output, which wins over a later absolute one; a one-letter ticket; and a
    // ticket with a dot.
    const std::vector<Row> rows{
        {"relative output",
         {"recovery-key", "--ticket", "ticket_12345", "--output", "key", "--workspace", workspace}},
        {"relative workspace",
         {"recovery-key", "--ticket", "ticket_12345", "--output", output, "--workspace", "w"}},
        {"first --output counts",
         {"recovery-key", "--output", "key", "--ticket", "ticket_12345", "--workspace", workspace, "--output",
          output}},
        {"ticket too short", {"recovery-key", "--ticket", "t", "--output", output, "--workspace", workspace}},
        {"ticket with a dot",
         {"recovery-key", "--workspace", workspace, "--output", output, "--ticket", "a.bcdefgh"}},
    };
    for (const auto& row : rows) {
        CLIRun result = run(row.arguments);
        EXPECT_EQ(result.code, 1) << row.name;
        EXPECT_EQ(result.out, "{\"code\":\"invalidConfiguration\",\"phase\":\"failed\"}\n") << row.name;
        EXPECT_EQ(result.err, "") << row.name;
        // Neither the output file nor the workspace may exist after a refusal, so these checks end
        // before anything is created.
        EXPECT_FALSE(std::filesystem::exists(output)) << row.name;
        EXPECT_FALSE(std::filesystem::exists(workspace)) << row.name;
    }
}

}  // namespace
}  // namespace tarnelcli
