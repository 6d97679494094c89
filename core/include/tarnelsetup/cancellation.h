// Cancellation: a single-use stop flag shared by reference between whoever starts a long operation and the
// code doing the work.
//
// Thread-safe: cancel() may be called from any thread, including a signal-handling thread, while workers call
// check() or isCancelled(). The flag never goes back to false; start a new run with a new Cancellation.
#pragma once

#include <mutex>

namespace tarnelsetup {

class Cancellation {
public:
    Cancellation() = default;
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;

    void cancel();
    bool isCancelled() const;
    // Throws SetupError(cancelled) once cancel() has been called.
    void check() const;

private:
    mutable std::mutex lock_;
    bool stopped_ = false;
};

}  // namespace tarnelsetup
