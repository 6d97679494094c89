/*
 * Tests SystemMemberAuthBrowser with a fake launcher, a window context that counts raises and an
 * executor whose posted steps run only when the test runs them. Each authenticate call blocks on
 * its own std::async thread while the test thread plays the main thread through runPending and
 * runUntil. This lets a test order cancellation, callbacks and new sign-ins precisely. The cases
 * cover callbacks returned unchanged, an overlapping call refused, launcher failure, cancellation,
 * time-out, a stale ending, callbacks the filter drops and a browser whose context is gone.
 */
#include "corvanememberauth/system_member_auth_browser.h"

#include <gtest/gtest.h>

#include <deque>
#include <future>

#include "corvanememberauth/member_auth_callback.h"
#include "corvanememberauth/member_auth_error.h"
#include "support/member_auth_fixtures.h"

namespace corvanememberauth {
namespace {

using testing::eventually;
using Kind = MemberAuthError::Kind;

// Runs posted steps only when the test says so, on the test's thread: the test plays the main thread.
class ManualExecutor : public MainThreadExecutor {
public:
    // Only queues the step: nothing runs until the test thread calls runPending.
    void post(std::function<void()> step) override {
        std::lock_guard guard(lock_);
        steps_.push_back(std::move(step));
    }
    // Runs steps (and the ones they post) until `condition` holds; false after ten seconds.
    bool runUntil(const std::function<bool()>& condition) {
        return eventually([&] {
            runPending();
            return condition();
        });
    }
    void runPending() {
        while (true) {
            std::function<void()> step;
            {
                std::lock_guard guard(lock_);
                if (steps_.empty()) return;
                // The step is taken out under the lock but run outside it, so a step that posts
                // more steps does not deadlock, and the loop runs those as well.
                step = std::move(steps_.front());
                steps_.pop_front();
            }
            step();
        }
    }

private:
    std::mutex lock_;
    std::deque<std::function<void()>> steps_;
};

class FakeLauncher : public BrowserLauncher {
public:
    void open(const tarnelsetup::URL& url) override {
        std::lock_guard guard(lock_);
        // The URL is recorded before the failure is thrown, so a failed open still counts; the
        // "launcher fails" row expects one open.
        opened_.push_back(url.string());
        if (failNext_) {
            // Each failNext() arms a single failure; the next open succeeds again.
            failNext_ = false;
            throw std::runtime_error("xdg-open exited with status 3");
        }
    }
    void failNext() {
        std::lock_guard guard(lock_);
        failNext_ = true;
    }
    std::size_t openCount() const {
        std::lock_guard guard(lock_);
        return opened_.size();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> opened_;
    bool failNext_ = false;
};

struct CountingContext : BrowserContext {
    int raised = 0;
    // Tests expect one raise for each delivered callback and none for a dropped one.
    void raiseWindow() override { ++raised; }
};

struct BrowserHarness {
    // The shared pointers are declared before `browser`, so they are set up before the browser is
    // constructed from them.
    explicit BrowserHarness(std::chrono::milliseconds timeout = SystemMemberAuthBrowser::defaultTimeout)
        : browser(context, launcher, executor, timeout) {}

    // Without a filter, any callback answers the sign-in.
    std::future<std::string> start(
        std::stop_token stop = {},
        MemberAuthBrowser::CallbackFilter answers = [](std::string_view) { return true; }) {
        // authenticate blocks until its sign-in ends, so it runs on its own thread while the test
        // drives the executor; the lambda captures `this`, so the harness must outlive the future.
        return std::async(std::launch::async, [this, stop, answers] {
            return browser.authenticate(*tarnelsetup::URL::parse("https://corvane.example/sign-in?state=S"),
                                        "corvane-tarnel-setup", answers, stop);
        });
    }
    // Drives the main thread until the launcher has opened `count` pages.
    bool opened(std::size_t count) {
        return executor->runUntil([&] { return launcher->openCount() >= count; });
    }

    std::shared_ptr<CountingContext> context = std::make_shared<CountingContext>();
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    SystemMemberAuthBrowser browser;
};

// The error a finished call ended with, driving the main thread until it has finished.
std::optional<Kind> outcomeOf(BrowserHarness& h, std::future<std::string>& call) {
    // wait_for(0) only polls; the executor keeps running posted steps in the meantime, since the
    // call may need a main-thread step before it can finish.
    EXPECT_TRUE(h.executor->runUntil(
        [&] { return call.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    // Only MemberAuthError becomes a kind; any other exception leaves the test.
    try {
        call.get();
    } catch (const MemberAuthError& error) {
        return error.kind();
    }
    return std::nullopt;
}

TEST(SystemMemberAuthBrowserTest, TheCallbackURLComesBackByteForByte) {
    // An upper-case scheme, the form without "//", percent escapes, a "+", a trailing "#" and
    // another host and path: the browser must return each callback unchanged, without normalising
    // it.
    const std::vector<std::string> rows{
        "corvane-tarnel-setup://auth?state=S&code=C",
        "CORVANE-TARNEL-SETUP:auth?state=a%20b&code=x+y#",
        "corvane-tarnel-setup://other/path?anything=%FF",
    };
    for (const auto& url : rows) {
        BrowserHarness h;
        auto call = h.start();
        ASSERT_TRUE(h.opened(1)) << url;
        EXPECT_TRUE(h.browser.deliverCallback(url)) << url;
        EXPECT_EQ(call.get(), url);
        EXPECT_EQ(h.context->raised, 1) << url;
    }
}

TEST(SystemMemberAuthBrowserTest, OverlappingCallIsRefusedAndTheFirstCompletes) {
    BrowserHarness h;
    auto first = h.start();
    ASSERT_TRUE(h.opened(1));
    auto second = h.start();
    // The second call is refused while the first is pending, and it never reaches the launcher:
    // the open count stays at one.
    EXPECT_EQ(outcomeOf(h, second), Kind::browserUnavailable);
    EXPECT_EQ(h.launcher->openCount(), 1u);
    EXPECT_TRUE(h.browser.deliverCallback("corvane-tarnel-setup://auth?state=S&code=C"));
    EXPECT_EQ(first.get(), "corvane-tarnel-setup://auth?state=S&code=C");
    // Once the first call has its callback, nothing is pending, so another delivery is refused.
    EXPECT_FALSE(h.browser.deliverCallback("corvane-tarnel-setup://auth?state=S&code=C")) << "nothing pending";
}

// After each ending the same harness starts a new call, which must open page number opens + 1 and
// take a callback; this proves the ending released the browser.
TEST(SystemMemberAuthBrowserTest, EndingsTableAndTheNextCallWorks) {
    struct Row {
        std::string name;
        std::function<std::optional<Kind>(BrowserHarness&)> run;
        Kind expected;
        std::size_t opens;
    };
    const std::vector<Row> rows{
        {"launcher fails",
         [](BrowserHarness& h) {
             h.launcher->failNext();
             auto call = h.start();
             return outcomeOf(h, call);
         },
         Kind::browserUnavailable, 1},
        {"cancel while open",
         [](BrowserHarness& h) {
             std::stop_source stop;
             auto call = h.start(stop.get_token());
             EXPECT_TRUE(h.opened(1));
             stop.request_stop();
             return outcomeOf(h, call);
         },
         Kind::browserCancelled, 1},
        {"cancelled before its start step",
         [](BrowserHarness& h) {
             std::stop_source stop;
             // Stop is requested before the call starts, so the start step must end the call
             // without opening a page (zero opens).
             stop.request_stop();
             auto call = h.start(stop.get_token());
             return outcomeOf(h, call);
         },
         Kind::browserCancelled, 0},
    };
    for (const auto& row : rows) {
        BrowserHarness h;
        EXPECT_EQ(row.run(h), row.expected) << row.name;
        EXPECT_EQ(h.launcher->openCount(), row.opens) << row.name;
        auto next = h.start();
        ASSERT_TRUE(h.opened(row.opens + 1)) << row.name << ": the next call opens";
        EXPECT_TRUE(h.browser.deliverCallback("corvane-tarnel-setup://auth?code=C")) << row.name;
        EXPECT_EQ(next.get(), "corvane-tarnel-setup://auth?code=C") << row.name;
    }
}

TEST(SystemMemberAuthBrowserTest, ASignInThatNeverCallsBackTimesOut) {
    // A 50 ms time-out with no callback ever delivered; outcomeOf keeps the executor running until
    // the timer ends the call.
    BrowserHarness h(std::chrono::milliseconds(50));
    auto call = h.start();
    EXPECT_EQ(outcomeOf(h, call), Kind::browserCancelled);
    EXPECT_EQ(h.launcher->openCount(), 1u);
    // After the time-out nothing is pending, so a callback that arrives late is refused.
    EXPECT_FALSE(h.browser.deliverCallback("corvane-tarnel-setup://auth?code=late")) << "the late callback is dropped";
}

TEST(SystemMemberAuthBrowserTest, AStaleEndingNeverClosesANewerSignIn) {
    BrowserHarness h;
    std::stop_source stop;
    auto first = h.start(stop.get_token());
    ASSERT_TRUE(h.opened(1));
    // The first call's cancellation is posted but not yet run when the callback for it arrives.
    stop.request_stop();
    EXPECT_TRUE(h.browser.deliverCallback("corvane-tarnel-setup://auth?code=first"));
    auto second = h.start();
    ASSERT_TRUE(h.opened(2));
    h.executor->runPending();
    // The callback arrived before the cancellation ran, so the first call returns it rather than
    // browserCancelled.
    EXPECT_EQ(first.get(), "corvane-tarnel-setup://auth?code=first");
    EXPECT_TRUE(h.browser.deliverCallback("corvane-tarnel-setup://auth?code=second"))
        << "the first call's late cancellation left the second one open";
    EXPECT_EQ(second.get(), "corvane-tarnel-setup://auth?code=second");
}

TEST(SystemMemberAuthBrowserTest, ACallbackThatDoesNotAnswerTheSignInIsDroppedAndTheSignInWaitsOn) {
    // The "state in other case" row below shows that the state is compared case-sensitively.
    const auto answersS = [](std::string_view url) { return callbackCarriesState(url, "S"); };
    BrowserHarness h;
    auto call = h.start({}, answersS);
    ASSERT_TRUE(h.opened(1));
    const struct {
        std::string name;
        std::string url;
    } forged[] = {
        {"forged state", "corvane-tarnel-setup://auth?state=forged&code=x"},
        {"no state", "corvane-tarnel-setup://auth?code=x"},
        {"state in other case", "corvane-tarnel-setup://auth?state=s&code=x"},
    };
    for (const auto& row : forged) {
        EXPECT_FALSE(h.browser.deliverCallback(row.url)) << row.name;
        // Running the pending steps gives a dropped callback its chance to end the call; the
        // future must still not be ready.
        h.executor->runPending();
        EXPECT_EQ(call.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << row.name;
    }
    EXPECT_EQ(h.context->raised, 0) << "a dropped callback raises nothing";
    EXPECT_TRUE(h.browser.deliverCallback("corvane-tarnel-setup://auth?state=S&code=C"));
    EXPECT_EQ(call.get(), "corvane-tarnel-setup://auth?state=S&code=C");

    // Nor does one keep an unanswered sign-in open past its time-out.
    BrowserHarness timed(std::chrono::milliseconds(50));
    // A callback the filter drops does not keep the sign-in open: the 50 ms time-out still ends it
    // with browserCancelled.
    auto abandoned = timed.start({}, answersS);
    ASSERT_TRUE(timed.opened(1));
    EXPECT_FALSE(timed.browser.deliverCallback("corvane-tarnel-setup://auth?state=forged&code=x"));
    EXPECT_EQ(outcomeOf(timed, abandoned), Kind::browserCancelled);
}

TEST(SystemMemberAuthBrowserTest, WorksWithoutItsContext) {
    BrowserHarness h;
    // The harness drops its reference to the context; the sign-in must still complete.
    h.context.reset();
    auto call = h.start();
    ASSERT_TRUE(h.opened(1));
    EXPECT_TRUE(h.browser.deliverCallback("corvane-tarnel-setup://auth?code=C"));
    EXPECT_EQ(call.get(), "corvane-tarnel-setup://auth?code=C");
}

}  // namespace
}  // namespace corvanememberauth
