/*
 * Tests AsyncRuntime, driven by a FakeClock and the Qt event loop. Work started with start runs on
 * a pool, and its value or exception comes back through wait on the main thread. spawn starts a
 * task on a later turn of the loop, and pause waits for the fake clock. cancel ends pauses but not
 * pool work. Events posted by pool work arrive before that work's result. Each test spawns a
 * coroutine, runs the loop with runUntil until the runtime is idle or a handle finishes, and then
 * checks what the coroutine recorded.
 */
#include "tarnelapp/async_runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fake_ports.h"
#include "run_until.h"
#include "tarnelsetup/provisioning_api_error.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelapp {
namespace {

using testing::FakeClock;
using testing::Gate;
using testing::runUntil;

// The clock is declared first, so it exists before the runtime that takes it; each test gets a
// fresh pair.
struct RuntimeTest : ::testing::Test {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    AsyncRuntime runtime{clock};
};

TEST_F(RuntimeTest, PoolWorkGivesItsValueOnTheMainThread) {
    std::optional<int> value;
    bool onMainThread = false;
    runtime.spawn([&](TaskHandle) -> QCoro::Task<> {
        auto work = runtime.start([] { return 42; });
        value = co_await runtime.wait(work);
        // This is checked after the co_await, so it shows which thread wait resumes on.
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    ASSERT_TRUE(runUntil([&] { return runtime.isIdle(); }));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(onMainThread);
}

// Each row throws on the pool; the main thread must catch the very type.
TEST_F(RuntimeTest, PoolWorkRethrowsItsErrorWithTheType) {
    struct Row {
        std::string name;
        std::function<void()> work;
        std::function<bool(const std::exception_ptr&)> isExpected;
    };
    // There are three kinds of throw: a SetupError checked by its failure, a ProvisioningAPIError
    // compared by value, and an int that is not a std::exception.
    const std::vector<Row> rows{
        {"setup failure", [] { tarnelsetup::fail(tarnelsetup::SetupFailure::checksumMismatch); },
         [](const std::exception_ptr& error) {
             try {
                 std::rethrow_exception(error);
             } catch (const tarnelsetup::SetupError& failure) {
                 return failure.failure() == tarnelsetup::SetupFailure::checksumMismatch;
             } catch (...) {
                 return false;
             }
         }},
        {"provisioning error", [] { throw tarnelsetup::ProvisioningAPIError::rejected("No."); },
         [](const std::exception_ptr& error) {
             try {
                 std::rethrow_exception(error);
             } catch (const tarnelsetup::ProvisioningAPIError& failure) {
                 return failure == tarnelsetup::ProvisioningAPIError::rejected("No.");
             } catch (...) {
                 return false;
             }
         }},
        {"not a std::exception", [] { throw 7; },
         [](const std::exception_ptr& error) {
             try {
                 std::rethrow_exception(error);
             } catch (int value) {
                 return value == 7;
             } catch (...) {
                 return false;
             }
         }},
    };
    // Every row uses the same runtime, running it until idle before spawning the next row's task.
    for (const auto& row : rows) {
        std::exception_ptr caught;
        runtime.spawn([&](TaskHandle) -> QCoro::Task<> {
            try {
                auto work = runtime.start(row.work);
                co_await runtime.wait(work);
            } catch (...) {
                caught = std::current_exception();
            }
        });
        ASSERT_TRUE(runUntil([&] { return runtime.isIdle(); })) << row.name;
        ASSERT_TRUE(caught) << row.name;
        EXPECT_TRUE(row.isExpected(caught)) << row.name;
    }
}

TEST_F(RuntimeTest, SpawnedTaskStartsOnTheNextTurnAndReportsItsEnd) {
    bool started = false;
    auto handle = runtime.spawn([&](TaskHandle) -> QCoro::Task<> {
        started = true;
        co_return;
    });
    // spawn returns before the body runs, so started stays false until the loop turns.
    EXPECT_FALSE(started);
    EXPECT_FALSE(handle.isFinished());
    ASSERT_TRUE(runUntil([&] { return handle.isFinished(); }));
    EXPECT_TRUE(started);
}

TEST_F(RuntimeTest, SpawnedBodyCapturesOutliveTheSpawnCall) {
    std::string seen;
    {
        // text is copied into the lambda, and this block ends before the loop runs, so the body
        // reads its own copy after the original is destroyed.
        std::string text = "kept alive";
        runtime.spawn([this, text, &seen](TaskHandle) -> QCoro::Task<> {
            auto work = runtime.start([] {});
            co_await runtime.wait(work);
            seen = text;
        });
    }
    ASSERT_TRUE(runUntil([&] { return runtime.isIdle(); }));
    EXPECT_EQ(seen, "kept alive");
}

TEST_F(RuntimeTest, PauseEndsWhenTheClockReachesIt) {
    bool woke = false;
    auto handle = runtime.spawn([&](TaskHandle self) -> QCoro::Task<> {
        co_await runtime.pause(self, std::chrono::seconds(5));
        woke = true;
    });
    // Moving the clock is only meaningful once the pause has registered its one alarm.
    ASSERT_TRUE(runUntil([&] { return clock->pendingAlarms() == 1; }));
    // 4999 ms is one short of the 5 s pause, so one processEvents must leave it asleep; the last 1
    // ms makes it due.
    clock->advance(std::chrono::milliseconds(4999));
    QCoreApplication::processEvents();
    EXPECT_FALSE(woke);
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(runUntil([&] { return handle.isFinished(); }));
    EXPECT_TRUE(woke);
}

TEST_F(RuntimeTest, CancelEndsPausesButNotPoolWork) {
    Gate gate;
    gate.close();
    std::vector<std::string> log;
    auto handle = runtime.spawn([&](TaskHandle self) -> QCoro::Task<> {
        try {
            co_await runtime.pause(self, std::chrono::hours(1));
            log.push_back("pause ended normally");
        } catch (const TaskCancelled&) {
            log.push_back("pause cancelled");
        }
        // Pool work after the cancel still runs to its own end and gives its own value.
        auto work = runtime.start([&gate] {
            gate.pass();
            return 7;
        });
        const int value = co_await runtime.wait(work);
        log.push_back("work gave " + std::to_string(value));
        try {
            co_await runtime.pause(self, std::chrono::seconds(1));
            log.push_back("second pause ended normally");
        } catch (const TaskCancelled&) {
            log.push_back("second pause cancelled at once");
        }
    });
    ASSERT_TRUE(runUntil([&] { return clock->pendingAlarms() == 1; }));
    // This first cancel lands during the hour-long pause.
    handle.cancel();
    EXPECT_TRUE(log.empty()) << "a cancel resumes from the event loop, never inside cancel()";
    // The closed gate holds the pool work, so the second cancel comes while that work is running.
    ASSERT_TRUE(runUntil([&] { return gate.arrivals() == 1; }));
    // This cancel does not stop the pool work, which still gives 7, but the next pause throws
    // TaskCancelled at once.
    handle.cancel();
    gate.open();
    ASSERT_TRUE(runUntil([&] { return handle.isFinished(); }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"pause cancelled", "work gave 7", "second pause cancelled at once"}));
    // Neither pause may leave an alarm behind once the task ends.
    EXPECT_EQ(clock->pendingAlarms(), 0);
}

TEST_F(RuntimeTest, EventsPostedByWorkArriveBeforeItsResult) {
    std::vector<std::string> log;
    runtime.spawn([&](TaskHandle) -> QCoro::Task<> {
        auto work = runtime.start([&] {
            for (int i = 0; i < 3; ++i)
                runtime.post([&log, i] { log.push_back("event " + std::to_string(i)); });
        });
        co_await runtime.wait(work);
        log.push_back("result");
    });
    ASSERT_TRUE(runUntil([&] { return runtime.isIdle(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"event 0", "event 1", "event 2", "result"}));
}

}  // namespace
}  // namespace tarnelapp
