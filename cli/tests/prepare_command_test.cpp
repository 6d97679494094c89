// `prepare` up to the engine's first check: option and path rules, the request size cap and decoding.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "tarnelcli/cli.h"
#include "tarnelsetup/json_writer.h"
#include "tarneltesting/sample_records.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelcli {
namespace {

namespace fs = std::filesystem;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// Each expected output is one whole failure line with its newline; standard output must equal it
// exactly, so no progress event may come first.
const std::string kInvalid = "{\"code\":\"invalidConfiguration\",\"phase\":\"failed\"}\n";
// Requests that cannot be read or decoded end here: empty input, malformed JSON and a missing
// file, as the rows show.
const std::string kFailed = "{\"code\":\"preparationFailed\",\"phase\":\"failed\"}\n";
// The sample ticket ran out long ago: a request that reaches the engine's checks ends here, proving it was
// read and decoded.
const std::string kExpired = "{\"code\":\"expiredTicket\",\"phase\":\"failed\"}\n";

// A valid request document padded with blanks to exactly `size` bytes.
std::string requestOfSize(std::size_t size) {
    std::string text = tarnelsetup::writeJSON(tarneltesting::sampleRequest().toJSON());
    // Extra blanks after a JSON document still decode, so only the length changes; a size below
    // the document's own length would cut it instead.
    text.resize(size, ' ');
    return text;
}

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs the CLI in this process, with the given file opened as standard input and the outputs
// caught in string streams; the "prepare" subcommand is put in front of the options.
Outcome prepareWith(std::vector<std::string> options, const fs::path& standardInput) {
    const int input = ::open(standardInput.c_str(), O_RDONLY | O_CLOEXEC);
    std::ostringstream out;
    std::ostringstream err;
    // A new Cancellation for each call, since a cancelled one never resets.
    tarnelsetup::Cancellation cancellation;
    CLIEnvironment environment{out, err, input, cancellation};
    options.insert(options.begin(), "prepare");
    const int code = runCLI(options, environment);
    ::close(input);
    return {code, out.str(), err.str()};
}

TEST(PrepareCommandTest, RequestsAndPaths) {
    TempDir dir;
    const std::string tools = (dir / "tools").string();
    // The cap is inclusive: 32768 bytes reach the expiry check and give kExpired, while 32769
    // bytes are refused as invalidConfiguration, both from a file and from standard input.
    writeFile(dir / "at-limit.json", requestOfSize(32768));
    writeFile(dir / "over-limit.json", requestOfSize(32769));
    writeFile(dir / "malformed.json", "{\"imageID\":");
    // Empty input is decoded and fails as preparationFailed, unlike input that passes the cap,
    // which gives invalidConfiguration.
    writeFile(dir / "empty", "");
    struct Row {
        const char* name;
        std::string request;
        std::string stdinFile;
        std::string tools;
        std::string expected;
    };
    const std::string at = (dir / "at-limit.json").string();
    // A relative path, or one with a leading blank, is refused as invalidConfiguration before
    // anything is read, which the first two rows show with /dev/null as standard input.
    const std::vector<Row> rows{
        {"relative request path, nothing read", "at-limit.json", "/dev/null", tools, kInvalid},
        {"request path with a leading blank", " " + at, "/dev/null", tools, kInvalid},
        {"relative tools folder", at, "/dev/null", "tools", kInvalid},
        {"exactly 32768 bytes from a file", at, "/dev/null", tools, kExpired},
        {"32769 bytes from a file", (dir / "over-limit.json").string(), "/dev/null", tools, kInvalid},
        {"exactly 32768 bytes from standard input", "-", at, tools, kExpired},
        {"32769 bytes from standard input", "-", (dir / "over-limit.json").string(), tools, kInvalid},
        {"endless standard input", "-", "/dev/zero", tools, kInvalid},
        {"empty standard input", "-", (dir / "empty").string(), tools, kFailed},
        {"malformed request", (dir / "malformed.json").string(), "/dev/null", tools, kFailed},
        {"missing request file", (dir / "missing.json").string(), "/dev/null", tools, kFailed},
    };
    for (const auto& row : rows) {
        const Outcome outcome =
            prepareWith({"--request", row.request, "--tools", row.tools, "--payload",
                         (dir / "payload").string(), "--workspace", (dir / "workspace").string()},
                        row.stdinFile);
        EXPECT_EQ(outcome.out, row.expected) << row.name;
        EXPECT_EQ(outcome.code, exitFailure) << row.name;
        EXPECT_EQ(outcome.err, "") << row.name;
    }
    // No row gets far enough for the workspace to be created.
    EXPECT_FALSE(fs::exists(dir / "workspace"));
}

TEST(PrepareCommandTest, MissingOptionsGiveTheUsage) {
    const std::vector<std::string> all{"--request", "-",  "--tools",     "/t",
                                       "--payload", "/p", "--workspace", "/w"};
    // Steps over option and value pairs, dropping one pair each round: drop 0 removes --request
    // and "-", drop 2 removes --tools and "/t", and so on.
    for (std::size_t drop = 0; drop < all.size(); drop += 2) {
        std::vector<std::string> options = all;
        options.erase(options.begin() + static_cast<std::ptrdiff_t>(drop),
                      options.begin() + static_cast<std::ptrdiff_t>(drop) + 2);
        const Outcome outcome = prepareWith(options, "/dev/null");
        EXPECT_EQ(outcome.code, exitUsage) << all[drop];
        EXPECT_EQ(outcome.out, "") << all[drop];
        // A missing option prints the usage text on standard error with exitUsage and nothing on
        // standard output, unlike a bad value, which prints a JSON failure line.
        EXPECT_EQ(outcome.err, kUsageText) << all[drop];
    }
}

}  // namespace
}  // namespace tarnelcli
