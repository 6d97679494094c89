// The launcher against real programs standing in for xdg-open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "corvanememberauth/xdg_open_browser_launcher.h"
#include "tarneltesting/temp_dir.h"

namespace corvanememberauth {
namespace {

std::filesystem::path script(const tarneltesting::TempDir& dir, const std::string& name, const std::string& body) {
    auto path = dir / name;
    tarneltesting::writeFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0700);
    return path;
}

TEST(XdgOpenBrowserLauncherIntegrationTest, PassesTheURLAsOneArgumentWithTheGivenEnvironment) {
    tarneltesting::TempDir dir;
    auto out = dir / "seen";
    auto opener = script(dir, "opener", "printf '%s|%s|%s' \"$#\" \"$1\" \"$ONLY\" > '" + out.string() + "'\n");
    XdgOpenBrowserLauncher launcher({"ONLY=given"}, opener);
    const std::string url = "https://corvane.example/sign-in?state=a&x=$(touch%20/tmp/no)";
    launcher.open(*tarnelsetup::URL::parse(url));
    EXPECT_EQ(tarneltesting::readFile(out), "1|" + url + "|given");
}

TEST(XdgOpenBrowserLauncherIntegrationTest, FailuresThrow) {
    tarneltesting::TempDir dir;
    const auto url = *tarnelsetup::URL::parse("https://corvane.example/");
    XdgOpenBrowserLauncher failing({}, script(dir, "failing", "exit 3\n"));
    EXPECT_THROW(failing.open(url), std::runtime_error);
    XdgOpenBrowserLauncher missing({}, dir / "missing");
    EXPECT_THROW(missing.open(url), std::runtime_error);
}

TEST(XdgOpenBrowserLauncherIntegrationTest, KeepsOnlyTheDesktopVariables) {
    std::string a = "DISPLAY=:99", b = "SECRET=x", c = "XDG_RUNTIME_DIR=/run/user/1", d = "HOMEX=no";
    char* environment[] = {a.data(), b.data(), c.data(), d.data(), nullptr};
    EXPECT_EQ(XdgOpenBrowserLauncher::desktopEnvironment(environment),
              (std::vector<std::string>{"DISPLAY=:99", "XDG_RUNTIME_DIR=/run/user/1"}));
}

}  // namespace
}  // namespace corvanememberauth
