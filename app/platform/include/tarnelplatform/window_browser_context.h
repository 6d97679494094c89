// WindowBrowserContext: the window a sign-in (or a link from the browser) belongs to, brought to the front:
// the window that has the focus, else the application's first top-level window (shown again if it was hidden
// on close), else nothing to raise. Main thread; never fails.
#pragma once

#include "corvanememberauth/browser_context.h"

namespace tarnelplatform {

class WindowBrowserContext : public corvanememberauth::BrowserContext {
  public:
    void raiseWindow() override;
};

}  // namespace tarnelplatform
