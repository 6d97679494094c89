/*
 * Starts the desktop's opener as a child process, with the environment list captured at
 * construction and its output sent to /dev/null. It then waits a bounded time for the opener to
 * exit. desktopEnvironment filters a process environment down to the entries the opener needs. A
 * failure to start or to wait, or a non-zero exit within the wait, becomes std::runtime_error; an
 * opener still running after the wait is reaped in the background.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "corvanememberauth/xdg_open_browser_launcher.h"
#include "tarnelsetup/child_process.h"

namespace corvanememberauth {
namespace {

// The opener's output is of no use here and must not mix into this program's own output.
int openDiscardedOutput() {
    // O_CLOEXEC keeps this descriptor itself from surviving an exec in any process this program
    // starts.
    const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("the browser opener could not start: " + std::string(std::strerror(errno)));
    return fd;
}

}  // namespace

XdgOpenBrowserLauncher::XdgOpenBrowserLauncher(std::vector<std::string> environment, std::filesystem::path opener,
                                               std::chrono::milliseconds handOverWait)
    : environment_(std::move(environment)), opener_(std::move(opener)), handOverWait_(handOverWait) {}

std::vector<std::string> XdgOpenBrowserLauncher::desktopEnvironment(char** environment) {
    // Matching is by prefix. "XDG_" keeps every XDG_ variable, while the others end in "=" so only
    // the exact name matches: "DISPLAY=:0" is kept, "DISPLAYX=1" is not.
    static const char* const kNames[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=", "HOME=",
                                         "PATH=", "XAUTHORITY=", "XDG_"};
    std::vector<std::string> kept;
    // A null environment yields an empty list. Kept entries follow the environment's order, not
    // kNames.
    for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        for (const char* name : kNames) {
            if (std::strncmp(*entry, name, std::strlen(name)) == 0) {
                kept.emplace_back(*entry);
                break;
            }
        }
    }
    return kept;
}

void XdgOpenBrowserLauncher::open(const tarnelsetup::URL& url) {
    // Opened before the start so the failure paths below can close it; the parent closes its copy
    // on both paths once the child has been started.
    const int output = openDiscardedOutput();
    int pid = -1;
    try {
        pid = tarnelsetup::startWithStandardOutput(opener_, {url.string()}, environment_, output);
    } catch (const std::system_error& error) {
        ::close(output);
        throw std::runtime_error("the browser opener could not start: " + error.code().message());
    }
    ::close(output);
    // An empty result means the wait ran out before the opener exited.
    std::optional<int> status;
    try {
        status = tarnelsetup::waitForExitStatusWithin(pid, handOverWait_);
    } catch (const std::system_error&) {
        throw std::runtime_error("the browser opener could not be waited for");
    }
    // An opener that outlived the wait is collected once it ends, without holding up the sign-in.
    if (!status) return tarnelsetup::reapInBackground(pid);
    // Only an exit seen within the wait is judged; a non-zero status means the opener reported
    // failure.
    if (*status != 0) throw std::runtime_error("the browser opener failed");
}

}  // namespace corvanememberauth
