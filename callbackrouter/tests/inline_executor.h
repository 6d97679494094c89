// A main-thread stand-in for the router's tests: a posted step runs at once on the poster's thread, one step
// at a time, as the application's main thread would run them.
#pragma once

#include <functional>
#include <mutex>

#include "corvanememberauth/main_thread_executor.h"

namespace corvanecallbackrouter::testing {

class InlineExecutor : public corvanememberauth::MainThreadExecutor {
  public:
    void post(std::function<void()> step) override {
        std::lock_guard guard(lock_);
        step();
    }

  private:
    std::mutex lock_;
};

}  // namespace corvanecallbackrouter::testing
