// The launcher against real programs standing in for xdg-open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>

#include "corvanememberauth/xdg_open_browser_launcher.h"
#include "support/member_auth_fixtures.h"
#include "tarneltesting/temp_dir.h"

namespace corvanememberauth {
namespace {

std::filesystem::path script(const tarneltesting::TempDir& dir, const std::string& name, const std::string& body) {
    auto path = dir / name;
    // Mode 0700 makes the script executable, so the launcher can run it directly by its path.
    tarneltesting::writeFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0700);
    return path;
}

TEST(XdgOpenBrowserLauncherIntegrationTest, PassesTheURLAsOneArgumentWithTheGivenEnvironment) {
    tarneltesting::TempDir dir;
    auto out = dir / "seen";
    // The script writes its argument count, first argument and $ONLY, joined by "|"; "1|url|given"
    // shows that the URL arrives as one argument and that the given variable reaches the program.
    auto opener = script(dir, "opener", "printf '%s|%s|%s' \"$#\" \"$1\" \"$ONLY\" > '" + out.string() + "'\n");
    XdgOpenBrowserLauncher launcher({"ONLY=given"}, opener);
    // The "$(...)" would run a command if the URL went through a shell; the test expects it back
    // as literal text.
    const std::string url = "https://corvane.example/sign-in?state=a&x=$(touch%20/tmp/no)";
    launcher.open(*tarnelsetup::URL::parse(url));
    EXPECT_EQ(tarneltesting::readFile(out), "1|" + url + "|given");
}

TEST(XdgOpenBrowserLauncherIntegrationTest, FailuresThrow) {
    tarneltesting::TempDir dir;
    const auto url = *tarnelsetup::URL::parse("https://corvane.example/");
    // A nonzero exit and a program that does not exist both have to throw std::runtime_error.
    XdgOpenBrowserLauncher failing({}, script(dir, "failing", "exit 3\n"));
    EXPECT_THROW(failing.open(url), std::runtime_error);
    XdgOpenBrowserLauncher missing({}, dir / "missing");
    EXPECT_THROW(missing.open(url), std::runtime_error);
}

// An opener that ends within the wait is judged by its exit status, however long the wait.
TEST(XdgOpenBrowserLauncherIntegrationTest, AnOpenerThatEndsWithinTheWaitIsJudgedByItsExit) {
    struct Row {
        std::string name;
        std::string body;
        bool throws;
    };
    // With a 60 s wait, every row ends within it, so its exit status decides. Sleeping 0.2 s does
    // not count as handing over, and being killed by a signal is not a normal exit, so that row
    // throws.
    const std::vector<Row> rows{
        {"fails at once", "exit 3\n", true},
        {"fails after a moment", "sleep 0.2\nexit 4\n", true},
        {"killed by a signal", "kill -KILL $$\n", true},
        {"succeeds after a moment", "sleep 0.2\nexit 0\n", false},
    };
    tarneltesting::TempDir dir;
    const auto url = *tarnelsetup::URL::parse("https://corvane.example/");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Each row gets its own script name, so no row rewrites a file that an earlier one ran.
        XdgOpenBrowserLauncher launcher({}, script(dir, "opener" + std::to_string(i), row.body),
                                        std::chrono::seconds(60));
        if (row.throws) {
            EXPECT_THROW(launcher.open(url), std::runtime_error) << row.name;
        } else {
            EXPECT_NO_THROW(launcher.open(url)) << row.name;
        }
    }
}

// xdg-open on a desktop it does not know runs the browser in the foreground: open() must not wait for the
// browser to close, and the opener is still collected when it finally ends.
TEST(XdgOpenBrowserLauncherIntegrationTest, AnOpenerThatKeepsRunningIsTakenAsHandedOverAndReaped) {
    tarneltesting::TempDir dir;
    const auto pidFile = dir / "pid";
    const auto release = dir / "release";
    // The script writes its pid, then loops every 0.1 s until the release file exists or 600
    // rounds (about a minute) have passed, the way a browser in the foreground would keep xdg-open
    // running.
    auto opener = script(dir, "foreground",
                         "echo $$ > '" + pidFile.string() + "'\ni=0\nwhile [ ! -e '" + release.string() +
                             "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n");
    // The 200 ms wait ends while the opener is still running, which open() must take as the page
    // handed over, not as a failure.
    XdgOpenBrowserLauncher launcher({}, opener, std::chrono::milliseconds(200));
    auto opened = std::async(std::launch::async,
                             [&] { launcher.open(*tarnelsetup::URL::parse("https://corvane.example/")); });
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "open() waited for the browser to close";
    EXPECT_NO_THROW(opened.get());

    std::string pid;
    // The pid file can be read while only half written, so the loop waits for its newline before
    // it trusts the pid.
    ASSERT_TRUE(testing::eventually([&] {
        if (!std::filesystem::exists(pidFile)) return false;
        const auto text = tarneltesting::readFile(pidFile);
        pid = text.substr(0, text.find('\n'));
        return text.find('\n') != std::string::npos;
    }));
    const auto process = std::filesystem::path("/proc") / pid;
    // The /proc entry shows the opener is still alive after open() returned, so the launcher did
    // not kill it.
    EXPECT_TRUE(std::filesystem::exists(process)) << "the opener was stopped rather than left to the browser";
    tarneltesting::writeFile(release, "");
    // On Linux an exited child keeps its /proc entry until it is reaped, so the entry vanishing
    // shows that the launcher collected the opener.
    EXPECT_TRUE(testing::eventually([&] { return !std::filesystem::exists(process); }))
        << "the opener that ended was never collected";
}

TEST(XdgOpenBrowserLauncherIntegrationTest, KeepsOnlyTheDesktopVariables) {
    std::string a = "DISPLAY=:99", b = "SECRET=x", c = "XDG_RUNTIME_DIR=/run/user/1", d = "HOMEX=no";
    char* environment[] = {a.data(), b.data(), c.data(), d.data(), nullptr};
    // SECRET=x and HOMEX=no are dropped, and the two kept entries stay in their input order.
    EXPECT_EQ(XdgOpenBrowserLauncher::desktopEnvironment(environment),
              (std::vector<std::string>{"DISPLAY=:99", "XDG_RUNTIME_DIR=/run/user/1"}));
}

}  // namespace
}  // namespace corvanememberauth
