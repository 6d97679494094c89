// AsyncRuntime: how the setup model waits without blocking the main thread. The one place where coroutines,
// the model's thread pool and task handles meet; every model operation that waits goes through it.
//
// How to write an operation (see setup_model.h for where it goes):
// - An async operation is a member returning QCoro::Task<T> (or QCoro::Task<> for none). It runs on the main
//   thread from start to end; after every co_await it is back on the main thread, so model fields need no
//   lock, but anything may have changed meanwhile (check the account generation, the busy flag, ...).
// - Blocking work (a core service, a port call) goes to the model's own pool, started in a statement of its
// own
//   and then awaited:
//       auto listing = runtime_.start([client, stop] { return client->listTickets(stop); });
//       auto tickets = co_await runtime_.wait(listing);
//   Never write the lambda inside the co_await expression: GCC 12 destroys a closure temporary of a co_await
//   operand twice (its captures are released twice). The lambda runs on a pool thread: capture values and
//   ports (shared_ptr), never `this` or model fields. Its result comes back as the value, its exception is
//   rethrown here with its type intact; nothing escapes into QtConcurrent. Start several, then wait for each,
//   to run them at once.
// - co_return only a local variable or a temporary: QCoro 0.8 moves from any lvalue handed to co_return, so
//   `co_return member_;` would empty the member.
// - Progress from a worker reaches the model through post(step): a queued call on the main thread. A result
// is
//   delivered through the same queue, so no event trails the run that sent it.
// - A task that outlives its caller is spawn()ed: it starts on the next event-loop turn (after the caller has
//   returned) and gets a TaskHandle. spawn(body) takes a callable `QCoro::Task<>(TaskHandle)`; the callable
//   is kept alive until the task ends, so its captures are safe to use across co_await.
// - TaskHandle::cancel() ends only the task's plain waits: a pause() in progress, or one started later,
// throws
//   TaskCancelled (userMessage maps it). An await of pool work is never cut short: it always returns the
//   work's own result or error, because that work stops only through the run's Cancellation or a stop token.
// - Tests build the model with fake ports (app/model/tests/support) and a FakeClock whose advance() rings the
//   pauses, and use runUntil() from the test support to turn the event loop until a condition holds.
//
// Threads: everything here is called on the main thread, except that start() work runs on the pool and
// post() may be called from any thread. Destroying the runtime requests stop on stopToken(), waits for the
// pool work to end, and then resumes nothing: a task still waiting stays suspended for good (its frame is not
// freed, so tests end their tasks before the model goes).
#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

#include "tarnelapp/setup_clock.h"

namespace tarnelapp {

// The result of one piece of pool work: its value or the exception it threw.
template <class T>
class Outcome {
  public:
    Outcome() = default;
    static Outcome ofValue(T value) {
        Outcome outcome;
        outcome.value_.emplace(std::move(value));
        return outcome;
    }
    static Outcome ofError(std::exception_ptr error) {
        Outcome outcome;
        outcome.error_ = std::move(error);
        return outcome;
    }
    bool failed() const { return error_ != nullptr; }
    // The value, or the work's exception rethrown.
    T take() {
        if (error_) std::rethrow_exception(error_);
        return std::move(*value_);
    }

  private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

template <>
class Outcome<void> {
  public:
    static Outcome ofValue() { return {}; }
    static Outcome ofError(std::exception_ptr error) {
        Outcome outcome;
        outcome.error_ = std::move(error);
        return outcome;
    }
    bool failed() const { return error_ != nullptr; }
    void take() {
        if (error_) std::rethrow_exception(error_);
    }

  private:
    std::exception_ptr error_;
};

// The platform's task-cancelled error: a plain wait of a cancelled task.
class TaskCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "The task was cancelled."; }
};

// One spawned task, shared by its starter (to cancel it) and its body (to see that it was).
class TaskHandle {
  public:
    TaskHandle();

    // Ends the current and every later plain wait of the task with TaskCancelled. Idempotent.
    void cancel();
    bool isCancelled() const;
    // The body has returned or thrown.
    bool isFinished() const;
    // Throws TaskCancelled once cancelled.
    void checkCancelled() const;

    bool operator==(const TaskHandle& other) const { return state_ == other.state_; }

  private:
    friend class AsyncRuntime;
    friend class Pause;
    struct State {
        bool cancelled = false;
        bool finished = false;
        // Wakes the plain wait in progress, if any.
        std::function<void()> wake;
    };
    std::shared_ptr<State> state_;
};

// Awaits pool work (a QFuture of its Outcome) and resumes on the main thread through the event queue.
template <class T>
class FutureAwait {
  public:
    FutureAwait(QFuture<Outcome<T>> future, QObject* guard, int* waiting)
        : future_(std::move(future)), guard_(guard), waiting_(waiting) {}

    // Always through the queue, so events the work posted before it ended are handled first.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        if (!guard_) return;  // the runtime is gone: stay suspended
        auto* watcher = new QFutureWatcher<Outcome<T>>(guard_.data());
        ++*waiting_;
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                         [watcher, waiting, count = waiting_] {
                             watcher->deleteLater();
                             --*count;
                             waiting.resume();
                         });
        watcher->setFuture(future_);
    }
    T await_resume() { return future_.result().take(); }

  private:
    QFuture<Outcome<T>> future_;
    QPointer<QObject> guard_;
    int* waiting_;
};

// A plain wait of a task: `delay` on the clock, ended early by TaskHandle::cancel() with TaskCancelled.
class Pause {
  public:
    Pause(TaskHandle task, std::chrono::milliseconds delay, SetupClock& clock, QObject* guard, int* waiting);
    Pause(Pause&&) = default;
    ~Pause();

    bool await_ready() const noexcept { return task_.isCancelled(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume();

  private:
    TaskHandle task_;
    std::chrono::milliseconds delay_;
    SetupClock* clock_;
    QPointer<QObject> guard_;
    int* waiting_;
    std::unique_ptr<Alarm> alarm_;
    std::shared_ptr<bool> resumed_;
};

class AsyncRuntime {
  public:
    static constexpr int kDefaultThreads = 4;

    explicit AsyncRuntime(std::shared_ptr<SetupClock> clock, int threads = kDefaultThreads);
    ~AsyncRuntime();
    AsyncRuntime(const AsyncRuntime&) = delete;
    AsyncRuntime& operator=(const AsyncRuntime&) = delete;

    // Starts `work` on the pool now.
    template <class F>
    auto start(F work) -> QFuture<Outcome<std::invoke_result_t<F>>> {
        using R = std::invoke_result_t<F>;
        return QtConcurrent::run(&pool_, [work = std::move(work)]() mutable -> Outcome<R> {
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    return Outcome<void>::ofValue();
                } else {
                    return Outcome<R>::ofValue(work());
                }
            } catch (...) {
                return Outcome<R>::ofError(std::current_exception());
            }
        });
    }

    template <class T>
    FutureAwait<T> wait(QFuture<Outcome<T>> future) {
        return FutureAwait<T>(std::move(future), guard_.get(), &waiting_);
    }

    // Runs `body(handle)` from the next event-loop turn; the returned handle cancels its plain waits.
    template <class Body>
    TaskHandle spawn(Body body) {
        TaskHandle handle;
        ++waiting_;
        QMetaObject::invokeMethod(
            guard_.get(),
            [handle, body = std::move(body), count = &waiting_]() mutable {
                drive(std::move(body), handle, count);
            },
            Qt::QueuedConnection);
        return handle;
    }

    // A plain wait of `task`; see Pause.
    Pause pause(const TaskHandle& task, std::chrono::milliseconds delay);

    // Calls `step` on the main thread from the event queue. From the main thread or the runtime's pool work.
    void post(std::function<void()> step);

    // Requested when the runtime is destroyed; hand it to long pool work so the destructor does not wait
    // long.
    std::stop_token stopToken() const { return stop_.get_token(); }

    SetupClock& clock() { return *clock_; }

    // No spawned task, awaited pool work or pause is outstanding (tests wait for this before checking).
    bool isIdle() const { return waiting_ == 0; }

    // Whether `error` is a TaskCancelled.
    static bool isTaskCancelled(const std::exception_ptr& error);

  private:
    template <class Body>
    static QCoro::Task<> drive(Body body, TaskHandle handle, int* waiting) {
        try {
            co_await body(handle);
        } catch (...) {
            reportEscaped(std::current_exception());
        }
        handle.state_->finished = true;
        --*waiting;
    }
    static void reportEscaped(const std::exception_ptr& error);

    std::shared_ptr<SetupClock> clock_;
    std::stop_source stop_;
    QThreadPool pool_;
    // Spawned tasks not yet finished, plus awaits and pauses in progress.
    int waiting_ = 0;
    // Parent of every watcher and target of every posted call; deleted last, so nothing resumes afterwards.
    std::unique_ptr<QObject> guard_;
};

}  // namespace tarnelapp
