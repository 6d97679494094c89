/*
 * A gate's state is a closed flag and an arrival count under one mutex. One condition variable
 * wakes waiters on every opening and every arrival.
 */
#include "gate.h"

#include <QCoreApplication>
#include <chrono>

namespace tarnelapp::testing {

void Gate::close() {
    std::lock_guard guard(lock_);
    // Closing notifies no one, and callers already past the gate are not held.
    closed_ = true;
}

void Gate::open() {
    {
        std::lock_guard guard(lock_);
        closed_ = false;
    }
    changed_.notify_all();
}

void Gate::pass() {
    std::unique_lock guard(lock_);
    // The arrival is counted before waiting, so a test sees a caller that the closed gate is still
    // holding.
    ++arrivals_;
    changed_.notify_all();
    // Wakes a test that turns the event loop until the arrival (runUntil).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    // The predicate is checked again on each wake, so a gate closed again before the caller runs
    // keeps it waiting.
    changed_.wait(guard, [this] { return !closed_; });
}

bool Gate::waitForArrivals(int count) {
    std::unique_lock guard(lock_);
    // The count is of all arrivals since construction. After one earlier arrival,
    // waitForArrivals(2) waits for just one more.
    return changed_.wait_for(guard, std::chrono::seconds(30), [&] { return arrivals_ >= count; });
}

int Gate::arrivals() const {
    std::lock_guard guard(lock_);
    return arrivals_;
}

}  // namespace tarnelapp::testing
