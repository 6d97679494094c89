// SignalCancellation: turns SIGINT, SIGTERM and SIGHUP into a cancelled Cancellation for the life of the
// object.
//
// The signals are blocked in the calling thread (call it before any other thread starts, so every thread
// inherits the mask) and read by one dedicated thread, which only sets the Cancellation. Blocking rather than
// ignoring is what lets the thread still read them; none of them ends the process by itself.
#pragma once

#include <pthread.h>

#include <atomic>
#include <thread>

#include "tarnelsetup/cancellation.h"

namespace tarnelcli {

class SignalCancellation {
public:
    explicit SignalCancellation(tarnelsetup::Cancellation& cancellation);
    ~SignalCancellation();
    SignalCancellation(const SignalCancellation&) = delete;
    SignalCancellation& operator=(const SignalCancellation&) = delete;

private:
    tarnelsetup::Cancellation& cancellation_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace tarnelcli
