// XdgOpenBrowserLauncher: opens the sign-in page with the desktop's opener, /usr/bin/xdg-open, started by
// absolute path with the URL as its one argument (never through a shell), standard input, output and error on
// /dev/null, SIGINT and SIGTERM at their defaults, and exactly the environment given (the desktop session's variables
// that the opener needs: DISPLAY, WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_*, HOME, PATH).
//
// open() blocks until the opener exits and throws std::runtime_error when it cannot start or exits non-zero.
// Any thread; each call starts its own process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "corvanememberauth/browser_launcher.h"

namespace corvanememberauth {

class XdgOpenBrowserLauncher : public BrowserLauncher {
public:
    explicit XdgOpenBrowserLauncher(std::vector<std::string> environment,
                                    std::filesystem::path opener = "/usr/bin/xdg-open");

    void open(const tarnelsetup::URL& url) override;

    // The "NAME=value" entries of `environment` that the opener needs from a desktop session.
    static std::vector<std::string> desktopEnvironment(char** environment);

private:
    std::vector<std::string> environment_;
    std::filesystem::path opener_;
};

}  // namespace corvanememberauth
