// XWindows: the application's top-level windows on the X display, seen and closed as a window manager would:
// found by the process id Qt records on each (_NET_WM_PID) and their title, checked for being on screen, and
// asked to close with WM_DELETE_WINDOW, the polite request the close button sends. Keys are typed with
// xdotool into the window given the focus. Needs DISPLAY; one thread.
#pragma once

#include <sys/types.h>

#include <QString>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace tarnele2e {

class XWindows {
  public:
    XWindows();
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    bool connected() const;
    // The top-level window of process `pid` titled `title`, mapped or not.
    std::optional<std::uint32_t> find(pid_t pid, const QString& title) const;
    bool isOnScreen(std::uint32_t window) const;
    void requestClose(std::uint32_t window) const;
    // Clicks the first mouse button at (x, y) of the screen.
    bool click(int x, int y) const;
    // Gives `window` the keyboard focus, then types `keys` (xdotool's key names, "Return", "ctrl+q").
    bool typeKeys(std::uint32_t window, const char* keys) const;

  private:
    std::uint32_t atom(const char* name) const;
    QString title(std::uint32_t window) const;
    std::optional<std::uint32_t> pidOf(std::uint32_t window) const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

}  // namespace tarnele2e
