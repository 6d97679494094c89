/*
 * Brings the app's window to the front. It picks the focused window, or else the first top-level
 * window, then shows, raises and activates it. With no window at all it does nothing.
 */
#include "tarnelplatform/window_browser_context.h"

#include <QGuiApplication>
#include <QWindow>

namespace tarnelplatform {

void WindowBrowserContext::raiseWindow() {
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        const auto windows = QGuiApplication::topLevelWindows();
        if (!windows.isEmpty()) window = windows.first();
    }
    if (window == nullptr) return;
    window->show();
    window->raise();
    window->requestActivate();
}

}  // namespace tarnelplatform
