// Small desktop adapters: the application's active state from Qt Gui, and the sign-in browser's main-thread
// executor over the Qt event loop. Both need a running Q(Gui)Application.
#pragma once

#include <QObject>
#include <functional>

#include "corvanememberauth/main_thread_executor.h"
#include "tarnelapp/app_activity.h"

namespace tarnelplatform {

// Active while one of the application's windows has the focus. Main thread.
class GuiAppActivity : public tarnelapp::AppActivity {
  public:
    bool isActive() const override;
};

// Calls `activated` each time the application becomes the active one, until `context` goes. Main thread.
void onApplicationActivated(QObject* context, std::function<void()> activated);

// Posts each step to the application object's thread, in order; any thread.
class QtMainThreadExecutor : public corvanememberauth::MainThreadExecutor {
  public:
    void post(std::function<void()> step) override;
};

}  // namespace tarnelplatform
