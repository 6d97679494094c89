// AppActivity: whether the application is the active one (its window has the focus). Main thread; never
// throws.
#pragma once

namespace tarnelapp {

class AppActivity {
  public:
    virtual ~AppActivity() = default;
    virtual bool isActive() const = 0;
};

}  // namespace tarnelapp
