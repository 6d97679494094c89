#include "tarnelapp/async_runtime.h"

#include <QDebug>
#include <exception>

namespace tarnelapp {

TaskHandle::TaskHandle() : state_(std::make_shared<State>()) {}

void TaskHandle::cancel() {
    if (state_->cancelled) return;
    state_->cancelled = true;
    if (auto wake = std::move(state_->wake)) {
        state_->wake = nullptr;
        wake();
    }
}

bool TaskHandle::isCancelled() const {
    return state_->cancelled;
}

bool TaskHandle::isFinished() const {
    return state_->finished;
}

void TaskHandle::checkCancelled() const {
    if (state_->cancelled) throw TaskCancelled();
}

Pause::Pause(TaskHandle task, std::chrono::milliseconds delay, SetupClock& clock, QObject* guard,
             int* waiting)
    : task_(std::move(task)),
      delay_(delay),
      clock_(&clock),
      guard_(guard),
      waiting_(waiting),
      resumed_(std::make_shared<bool>(false)) {}

Pause::~Pause() {
    // Once resumed, the wake hook is this pause's no longer; a later pause may have set its own.
    alarm_.reset();
}

void Pause::await_suspend(std::coroutine_handle<> waiting) {
    // Both the alarm and a cancel resume through the event queue, and only the first of them does.
    ++*waiting_;
    auto resume = [guard = guard_, resumed = resumed_, waiting, count = waiting_] {
        if (*resumed || !guard) return;
        *resumed = true;
        QMetaObject::invokeMethod(
            guard.data(),
            [waiting, count] {
                --*count;
                waiting.resume();
            },
            Qt::QueuedConnection);
    };
    task_.state_->wake = resume;
    alarm_ = clock_->alarm(delay_, resume);
}

void Pause::await_resume() {
    alarm_.reset();
    task_.state_->wake = nullptr;
    task_.checkCancelled();
}

AsyncRuntime::AsyncRuntime(std::shared_ptr<SetupClock> clock, int threads)
    : clock_(std::move(clock)), guard_(std::make_unique<QObject>()) {
    pool_.setMaxThreadCount(threads);
}

AsyncRuntime::~AsyncRuntime() {
    // Pool work may still post to the guard, so it goes only after the work has ended; its queued calls and
    // watchers go with it, unhandled.
    stop_.request_stop();
    pool_.waitForDone();
    guard_.reset();
}

Pause AsyncRuntime::pause(const TaskHandle& task, std::chrono::milliseconds delay) {
    return Pause(task, delay, *clock_, guard_.get(), &waiting_);
}

void AsyncRuntime::post(std::function<void()> step) {
    QMetaObject::invokeMethod(guard_.get(), std::move(step), Qt::QueuedConnection);
}

bool AsyncRuntime::isTaskCancelled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void AsyncRuntime::reportEscaped(const std::exception_ptr& error) {
    // A task body is meant to catch its own failures; one that escapes is a programming fault, logged without
    // its text (which could name user data).
    if (isTaskCancelled(error)) return;
    qWarning("a spawned task ended with an uncaught error");
}

}  // namespace tarnelapp
