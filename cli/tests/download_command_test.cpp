// `download` dispatch and argument checks, in-process and without any network.
#include <gtest/gtest.h>

#include <sstream>

#include "tarnelcli/cli.h"

namespace tarnelcli {
namespace {

// Option order does not matter, the first --image counts, and image ids match case-sensitively. A
// missing or valueless --cache is a usage error (exit 2, usage text only). An empty or relative
// cache is a configuration failure (exit 1, one JSON line).
TEST(DownloadCommandDispatchTest, OptionsAndImageLookup) {
    const std::string amd64 = "ubuntu-24.04.3-amd64";
    const std::string invalid = "{\"code\":\"invalidConfiguration\",\"phase\":\"failed\"}\n";
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        bool usage;
    };
    // In the first row the known image wins over the later unknown one, so the relative cache is
    // what fails, with 1 rather than 2.
    const std::vector<Row> rows{
        {"first --image wins", {"download", "--image", amd64, "--cache", "relative", "--image", "nope"}, 1, invalid,
         false},
        {"first --image unknown", {"download", "--image", "nope", "--cache", "/c", "--image", amd64}, 2, "", true},
        {"image id differs in case", {"download", "--image", "Ubuntu-24.04.3-amd64", "--cache", "/c"}, 2, "", true},
        {"no --cache", {"download", "--image", amd64}, 2, "", true},
        {"--cache without a value", {"download", "--image", amd64, "--cache"}, 2, "", true},
        {"empty cache", {"download", "--image", amd64, "--cache", ""}, 1, invalid, false},
        {"cache relative to here", {"download", "--cache", "./c", "--image", amd64}, 1, invalid, false},
    };
    for (const auto& row : rows) {
        std::ostringstream out;
        std::ostringstream err;
        tarnelsetup::Cancellation cancellation;
        CLIEnvironment environment{out, err, -1, cancellation};
        EXPECT_EQ(runCLI(row.arguments, environment), row.exitCode) << row.name;
        EXPECT_EQ(out.str(), row.out) << row.name;
        EXPECT_EQ(err.str(), row.usage ? std::string(kUsageText) : std::string()) << row.name;
    }
}

}  // namespace
}  // namespace tarnelcli
