// The test-only program's own leading options; the commands behind them are tested with the commands.
#include <gtest/gtest.h>

#include "tarnelcli/cli.h"
#include "tarneltesting/child_process.h"
#include "tarneltesting/temp_dir.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/ubuntu_image.h"

namespace {

using tarneltesting::runToEnd;

// A catalog file given before the command word replaces the built-in catalog. A bad leading
// option, mapping or catalog file is reported by the fixture program's own message on standard
// error, with exit 2, no output and no usage text.
TEST(FixtureProgramTest, LeadingOptions) {
    tarneltesting::TempDir dir;
    const std::string row =
        R"({"id":"fixture-1","version":"1","architecture":"amd64","url":"https://releases.ubuntu.com/f.iso",)"
        R"("sha256":"0000000000000000000000000000000000000000000000000000000000000000","fixture":true})";
    tarneltesting::writeFile(dir / "catalog.json", "[" + row + "]");
    tarneltesting::writeFile(dir / "broken.json", "[{\"id\":1}]");
    const std::string catalog = (dir / "catalog.json").string();
    // The expected output is the file's array re-encoded by writeJSON, so key order and spacing
    // follow the writer and not the file.
    const std::string replaced = tarnelsetup::writeJSON(tarnelsetup::parseJSON("[" + row + "]")) + "\n";
    const std::string builtIn =
        tarnelsetup::writeJSON(tarnelsetup::catalogToJSON(tarnelsetup::UbuntuImage::catalog())) + "\n";
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;     // exact, when set
        bool usageText;      // the program's usage text on standard error
        bool fixtureError;   // a message of the fixture program on standard error
    };
    // The CA file and connection mappings are taken off before the command runs, so catalog
    // succeeds even with a missing CA file. An image known only to the built-in catalog is unknown
    // once the catalog is replaced, which makes it a usage error.
    const std::vector<Row> rows{
        {"replaced catalog", {"--catalog", catalog, "catalog"}, 0, replaced, false, false},
        {"trust options are taken off", {"--ca-file", "/nonexistent/ca.pem", "--connect-to",
          "releases.ubuntu.com:443:127.0.0.1:1", "--connect-to", "cdimage.ubuntu.com:443:127.0.0.1:2", "--catalog",
          catalog, "catalog"}, 0, replaced, false, false},
        {"download of an image the replaced catalog lacks",
         {"--catalog", catalog, "download", "--image", "ubuntu-24.04.3-amd64", "--cache", "/tmp/x"}, 2, "", true,
         false},
        {"unreadable catalog", {"--catalog", (dir / "missing.json").string(), "catalog"}, 2, "", false, true},
        {"malformed catalog", {"--catalog", (dir / "broken.json").string(), "catalog"}, 2, "", false, true},
        {"bad mapping", {"--connect-to", "releases.ubuntu.com:443", "catalog"}, 2, "", false, true},
        {"option without value", {"--ca-file"}, 2, "", false, true},
        {"options only after the command word are the command's", {"catalog", "--catalog", catalog}, 0, builtIn, false,
         false},
    };
    // Output is compared only when a row sets it. The error rows check their empty output through
    // fixtureError instead.
    for (const auto& test : rows) {
        const auto outcome = runToEnd(TARNEL_SETUP_FIXTURE_PROGRAM, test.arguments);
        EXPECT_EQ(outcome.exitCode(), test.exitCode) << test.name;
        if (!test.out.empty()) {
            EXPECT_EQ(outcome.out, test.out) << test.name;
        }
        if (test.usageText) {
            EXPECT_EQ(outcome.err, tarnelcli::kUsageText) << test.name;
        }
        if (test.fixtureError) {
            EXPECT_EQ(outcome.out, "") << test.name;
            EXPECT_TRUE(outcome.err.starts_with("tarnel-setup-fixture: ")) << test.name << ": " << outcome.err;
        }
    }
}

}  // namespace
