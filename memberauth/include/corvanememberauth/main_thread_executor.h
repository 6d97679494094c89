// MainThreadExecutor: runs small steps one at a time, in the order they were posted, on the application's main
// thread. post() may be called from any thread and never runs the step inline.
#pragma once

#include <functional>

namespace corvanememberauth {

class MainThreadExecutor {
public:
    virtual ~MainThreadExecutor() = default;
    virtual void post(std::function<void()> step) = 0;
};

}  // namespace corvanememberauth
