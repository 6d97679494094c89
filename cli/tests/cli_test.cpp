/*
 * Tests the command-line runner in-process: catalog output, records that cannot be encoded, lost
 * output, usage errors with their exit code, the usage text, option lookup, and cancellation by
 * signal. Most tests go through run from cli_run.h, which captures both streams in strings and
 * gives no input descriptor. Others build a CLIEnvironment directly to change the catalog or the
 * output stream. The signal tests raise real signals in this very process. They rely on
 * SignalCancellation turning those signals into cancellation instead of termination.
 */
#include "tarnelcli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli_run.h"
#include "tarnelcli/arguments.h"
#include "tarnelsetup/json_reading.h"

namespace tarnelcli {
namespace {

// The catalog is one compact JSON line with its keys in sorted order. Read back, it equals the
// built-in catalog.
TEST(CLITest, CatalogPrintsOneSortedLine) {
    CLIRun result = run({"catalog"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.back(), '\n');
    // The only newline is the final character, so the whole array sits on one line.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1);
    EXPECT_EQ(result.out.rfind("[{\"architecture\":\"amd64\",\"fixture\":false,\"id\":\"ubuntu-24.04.3-amd64\","
                               "\"sha256\":\"c3514bf0056180d09376462a7a1b4f213c1d6e8ea67fae5c25099c6fd3d8274b\","
                               "\"url\":\"https:\\/\\/releases.ubuntu.com\\/24.04\\/",
                               0),
              0u);
    auto rows = tarnelsetup::catalogFromJSON(tarnelsetup::parseJSON(result.out));
    EXPECT_EQ(rows, tarnelsetup::UbuntuImage::catalog());
}

TEST(CLITest, ARecordThatCannotBeEncodedFailsTheCommand) {
    std::ostringstream out;
    std::ostringstream err;
    tarnelsetup::Cancellation cancellation;
    CLIEnvironment environment{out, err, -1, cancellation};
    // One invalid byte in a record leaves the line with no JSON encoding. The command then reports
    // preparationFailed on standard output instead of printing a partial line.
    environment.catalog.front().version = "24.04\xff";  // not UTF-8: the line has no JSON form
    const int code = runCLI({"catalog"}, environment);
    EXPECT_EQ(code, exitFailure);
    EXPECT_EQ(out.str(), "{\"code\":\"preparationFailed\",\"phase\":\"failed\"}\n");
    EXPECT_EQ(err.str(), "");
}

// Standard output on a full disk or a closed pipe: every write fails.
class FailingBuffer : public std::streambuf {
  protected:
    // A plain streambuf has no put area, so every character written reaches overflow. Returning
    // eof makes the ostream bad on the first write.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CLITest, LostOutputExitsOne) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    tarnelsetup::Cancellation cancellation;
    CLIEnvironment environment{out, err, -1, cancellation};
    EXPECT_EQ(runCLI({"catalog"}, environment), exitFailure);
    EXPECT_EQ(err.str(), "");
}

// The rows cover a wrong-case command word, missing options, an option without its value, and
// missing required options of prepare and recovery-key. All exit 2 before anything is written to
// standard output.
TEST(CLITest, BadUsagePrintsUsageOnlyAndExitsTwo) {
    const std::vector<std::vector<std::string>> rows{
        {},
        {"nonsense"},
        {"Catalog"},
        {"download", "--image", "nope", "--cache", "/tmp/c"},
        {"download", "--image", "ubuntu-24.04.3-amd64"},
        {"download", "--cache", "/tmp/c", "--image"},
        {"prepare", "--request", "-", "--tools", "/t", "--workspace", "/w"},
        {"recovery-key", "--ticket", "t", "--output", "/o"},
    };
    for (const auto& arguments : rows) {
        std::string name;
        for (const auto& a : arguments) name += a + " ";
        CLIRun result = run(arguments);
        EXPECT_EQ(result.code, 2) << name;
        EXPECT_EQ(result.out, "") << name;
        EXPECT_EQ(result.err, kUsageText) << name;
    }
}

TEST(CLITest, UsageTextNamesTheKeyring) {
    const std::string usage = kUsageText;
    EXPECT_NE(usage.find("this computer\u2019s keyring"), std::string::npos);
    // Three newlines, the last one at the very end, make the usage text exactly three lines.
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 3);
    EXPECT_EQ(usage.back(), '\n');
}

TEST(ArgumentsTest, OptionLookup) {
    const std::vector<std::string> arguments{"download", "--image", "X", "--cache", "/c", "--image", "Y", "--last"};
    EXPECT_EQ(optionValue(arguments, "--image"), "X");
    EXPECT_EQ(optionValue(arguments, "--cache"), "/c");
    EXPECT_EQ(optionValue(arguments, "--last"), std::nullopt);
    EXPECT_EQ(optionValue(arguments, "--missing"), std::nullopt);
    // A repeated option yields its first value, and an option in last place has no value. The word
    // after an option is its value even when it starts with dashes.
    EXPECT_EQ(optionValue({"x", "--a", "--b"}, "--a"), "--b");
}

}  // namespace
}  // namespace tarnelcli

#include <csignal>
#include <thread>

#include "tarnelcli/signal_cancellation.h"

namespace tarnelcli {
namespace {

// Checks up to 500 times, 10 ms apart (about five seconds), then reports whether cancellation
// arrived.
bool waitUntilCancelled(const tarnelsetup::Cancellation& cancellation) {
    for (int i = 0; i < 500 && !cancellation.isCancelled(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cancellation.isCancelled();
}

// Each signal is sent to the test process itself. Under its default action it would end the run,
// so passing shows the guard turned it into cancellation. The guard is built and destroyed anew
// for each signal, so its destructor must stop its thread cleanly.
TEST(SignalCancellationTest, SignalsCancelInsteadOfEndingTheProcess) {
    for (int signal : {SIGINT, SIGTERM}) {
        tarnelsetup::Cancellation cancellation;
        {
            SignalCancellation signals(cancellation);
            ::kill(::getpid(), signal);
            EXPECT_TRUE(waitUntilCancelled(cancellation)) << signal;
        }
    }
}

}  // namespace
}  // namespace tarnelcli
