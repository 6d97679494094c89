// The window a sign-in brings forward, on the offscreen platform: the focused window, else the first
// top-level window, else none, and never a new one.
#include "tarnelplatform/window_browser_context.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>
#include <memory>
#include <optional>
#include <vector>

#include "run_until.h"

namespace tarnelplatform {
namespace {

using tarnelapp::testing::runUntil;

// Each row builds its windows afresh and first checks that no top-level window is left, so the
// windows destroyed with the previous row's vector must have left the list.
TEST(WindowBrowserContext, RaisesTheFocusedWindowElseTheFirstElseNone) {
    struct Row {
        const char* name;
        std::vector<bool> shown;  // per window, in creation order
        std::optional<int> focused;
        std::optional<int> raised;  // the window brought forward
    };
    const std::vector<Row> rows{
        {"the focused window, though it is not the first", {false, true}, 1, 1},
        {"no focus: the first window, shown again", {false, false}, std::nullopt, 0},
        {"no window at all", {}, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(QGuiApplication::topLevelWindows().isEmpty()) << row.name;
        std::vector<std::unique_ptr<QWindow>> windows;
        for (const bool shown : row.shown) {
            windows.push_back(std::make_unique<QWindow>());
            if (shown) windows.back()->show();
        }
        // Focus is requested and then waited for, since activation arrives through the event loop
        // rather than at once.
        if (row.focused) {
            auto* focused = windows[std::size_t(*row.focused)].get();
            focused->requestActivate();
            ASSERT_TRUE(runUntil([&] { return QGuiApplication::focusWindow() == focused; })) << row.name;
        }

        WindowBrowserContext context;
        context.raiseWindow();

        // The raised window must end with focus, and each window's visibility must be as the row
        // left it, except that the raised one is now shown; in the second row window 0 was never
        // shown and must become visible.
        if (row.raised) {
            auto* raised = windows[std::size_t(*row.raised)].get();
            ASSERT_TRUE(runUntil([&] { return QGuiApplication::focusWindow() == raised; })) << row.name;
            for (std::size_t i = 0; i < windows.size(); ++i) {
                EXPECT_EQ(windows[i]->isVisible(), int(i) == *row.raised || row.shown[i])
                    << row.name << ": window " << i;
            }
        } else {
            // With no window there is nothing to wait for, so one round of events gives any window
            // made or focused by raiseWindow the chance to appear before focus is checked to be
            // null.
            QCoreApplication::processEvents();
            EXPECT_EQ(QGuiApplication::focusWindow(), nullptr) << row.name;
        }
        // Counted after the raise, so a window created by raiseWindow would make the count exceed
        // the row's windows, including the empty row's zero.
        EXPECT_EQ(QGuiApplication::topLevelWindows().size(), qsizetype(windows.size()))
            << row.name << ": no window is made";
    }
}

}  // namespace
}  // namespace tarnelplatform
