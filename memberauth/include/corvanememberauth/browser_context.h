// BrowserContext: the window a sign-in belongs to. The system browser holds it weakly and asks it to bring
// the window forward when the sign-in's callback arrives, so the user sees the result in the application
// rather than in the browser. The application's implementation is Qt's (the focused window, else the first
// top-level window, else none: with no window it raises nothing and opens none); it is called on the main
// thread only and never fails.
#pragma once

namespace corvanememberauth {

class BrowserContext {
  public:
    virtual ~BrowserContext() = default;
    virtual void raiseWindow() = 0;
};

}  // namespace corvanememberauth
