// XdgOpenBrowserLauncher: opens the sign-in page with the desktop's opener, /usr/bin/xdg-open, started by
// absolute path with the URL as its one argument (never through a shell), standard input, output and error on
// /dev/null, SIGINT and SIGTERM at their defaults, and exactly the environment given (the desktop session's variables
// that the opener needs: DISPLAY, WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_*, HOME, PATH).
//
// open() waits for the opener to exit, but no longer than the hand-over wait: on a desktop it does not know,
// xdg-open runs the browser itself and returns only when the browser closes, so an opener still running then
// is taken to have handed the page over and is collected in the background. open() throws std::runtime_error
// when the opener cannot start or exits non-zero within the wait. Any thread; each call starts its own process.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "corvanememberauth/browser_launcher.h"

namespace corvanememberauth {

class XdgOpenBrowserLauncher : public BrowserLauncher {
public:
    static constexpr std::chrono::milliseconds defaultHandOverWait{5000};

    explicit XdgOpenBrowserLauncher(std::vector<std::string> environment,
                                    std::filesystem::path opener = "/usr/bin/xdg-open",
                                    std::chrono::milliseconds handOverWait = defaultHandOverWait);

    void open(const tarnelsetup::URL& url) override;

    // The "NAME=value" entries of `environment` that the opener needs from a desktop session.
    static std::vector<std::string> desktopEnvironment(char** environment);

private:
    std::vector<std::string> environment_;
    std::filesystem::path opener_;
    std::chrono::milliseconds handOverWait_;
};

}  // namespace corvanememberauth
