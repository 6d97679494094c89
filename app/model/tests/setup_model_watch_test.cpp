// The install watch over the fake ports: when it starts and stops, what a poll publishes, and activation.
#include "model_fixture.h"
#include "tarnelapp/install_watch.h"
#include "tarnelsetup/provisioning_api_error.h"

namespace tarnelapp {
namespace {

using namespace std::chrono_literals;
using Endpoint = testing::FakeProvisioningService::Endpoint;
using testing::makeSession;
using testing::ModelTest;
using testing::runUntil;
using testing::settle;
using testing::testNow;

// Meets every readiness condition: online and runtime ready, with setupPending and error left at
// their defaults, which the rule test's first row shows pass.
tarnelsetup::SetupTarnel readyTarnel(std::string ticket) {
    tarnelsetup::SetupTarnel tarnel;
    tarnel.id = "tarnel_den";
    tarnel.name = "Den";
    tarnel.ticketId = std::move(ticket);
    tarnel.online = true;
    tarnel.runtimeReady = true;
    return tarnel;
}

// Starts the install at testNow() unless told otherwise. testNow() is the fake clock's present, so
// a background watch makes its second poll at testNow() + 30s.
WatchedInstall install(std::string ticket, tarnelsetup::Timestamp startedAt = testNow()) {
    return WatchedInstall{std::move(ticket), "Den", std::nullopt, startedAt, std::nullopt, std::nullopt};
}

class SetupModelWatch : public ModelTest {
  protected:
    // A stored session makes start() return a signed-in model, which the watch needs.
    SetupModelWatch() { fakes.signIn->setStored(makeSession("https://www.gocorvane.app")); }
    // Cancels any watch before the fixture's fakes are torn down.
    ~SetupModelWatch() override { endWatch(); }

    int polls() const { return fakes.service->count(Endpoint::tarnels); }
    // Turns the loop until the watch waits in a pause or has nothing left to do.
    bool quiet() {
        return runUntil([&] { return fakes.clock->pendingAlarms() > 0 || model().runtime().isIdle(); });
    }
    // The default of 5 s is the pause while the app is active.
    bool next(std::chrono::seconds pause = 5s) {
        fakes.clock->advance(pause);
        return quiet();
    }
    void endWatch() {
        if (auto task = model().watchTask()) task->cancel();
    }
    bool watching() const { return fakes.clock->pendingAlarms() > 0; }
};

// The last row shows that an error counts by its presence: an empty string blocks readiness as
// well.
TEST(InstallWatchRules, ReadyOnlyWhenOnlineRuntimeReadyNothingPendingAndNoError) {
    struct Row {
        const char* name;
        std::function<void(tarnelsetup::SetupTarnel&)> change;
        bool ready;
    };
    const std::vector<Row> rows{
        {"all four hold", [](auto&) {}, true},
        {"offline", [](auto& t) { t.online = false; }, false},
        {"runtime not ready", [](auto& t) { t.runtimeReady = false; }, false},
        {"one setup step pending", [](auto& t) { t.setupPending = 1; }, false},
        {"an error reported", [](auto& t) { t.error = "disk full"; }, false},
        {"an empty error is still one", [](auto& t) { t.error = ""; }, false},
    };
    for (const auto& row : rows) {
        auto tarnel = readyTarnel("ticket_1");
        row.change(tarnel);
        EXPECT_EQ(isTarnelReady(tarnel), row.ready) << row.name;
    }
}

// Each row gets a fresh model from start(). Readiness noted 900 s ago still allows one poll, but
// 901 s does not. An install started 10799 s ago is polled, but one started 10800 s ago is not.
TEST_F(SetupModelWatch, StartsOnlyWithinItsLimits) {
    struct Row {
        const char* name;
        tarnelsetup::Timestamp startedAt;
        std::optional<tarnelsetup::Timestamp> readyAt;
        bool polls;
    };
    const std::vector<Row> rows{
        {"a fresh install", testNow(), std::nullopt, true},
        {"readiness noted exactly 900 s ago", testNow() - 1000s, testNow() - 900s, true},
        {"readiness noted 901 s ago", testNow() - 1000s, testNow() - 901s, false},
        {"started 10799 s ago", testNow() - 10799s, std::nullopt, true},
        {"started exactly 10800 s ago", testNow() - 10800s, std::nullopt, false},
    };
    for (const auto& row : rows) {
        auto& m = start();
        m.setWatched(install("ticket_1", row.startedAt));
        m.setWatchedReadyAt(row.readyAt);
        const int before = polls();
        m.startWatching();
        ASSERT_TRUE(quiet()) << row.name;
        EXPECT_EQ(polls() - before, row.polls ? 1 : 0) << row.name;
        endWatch();
    }
}

TEST_F(SetupModelWatch, NeedsASignedInModelAndAWatchedInstall) {
    auto& m = start();
    m.setWatched(install("ticket_1"));
    m.startWatching();
    ASSERT_TRUE(quiet());
    ASSERT_TRUE(watching());
    // A copy of the running task's handle, kept so it can be checked after the next start.
    const auto running = *m.watchTask();

    m.setAPI(nullptr);
    const int before = polls();
    // With no API the start has nothing to run. It still cancels the watch already running, and no
    // poll follows.
    m.startWatching();
    EXPECT_TRUE(running.isCancelled()) << "the running watch is cancelled even when none follows";
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(polls(), before);
}

TEST_F(SetupModelWatch, PausesLongerInTheBackgroundAndStopsAfterReadiness) {
    fakes.activity->active = false;
    auto& m = start();
    m.setWatched(install("ticket_1"));
    m.startWatching();
    ASSERT_TRUE(quiet());
    // Ready from now on, but in the background the next poll comes only 30 s after the first. None
    // comes at 29 s, one comes at 30 s, and that poll stamps testNow() + 30s.
    fakes.service->setTarnels({readyTarnel("ticket_1")});
    const int before = polls();
    ASSERT_TRUE(next(29s));
    EXPECT_EQ(polls(), before) << "no poll before 30 s in the background";
    ASSERT_TRUE(next(1s));
    EXPECT_EQ(polls(), before + 1);
    ASSERT_EQ(m.watchedReadyAt(), testNow() + 30s);
    EXPECT_EQ(fakes.notifier->posted.size(), 1u);
    EXPECT_TRUE(fakes.badge->shown);

    fakes.activity->active = true;  // the pauses now last 5 s
    tarnelsetup::Timestamp lastPoll = fakes.clock->now();
    for (int i = 0; i < 400 && watching(); ++i) {
        const int seen = polls();
        // The first wait is 30 s to cover the pause set while still in the background; later waits
        // are 5 s. At most 400 pauses run past 2000 s, well beyond the 900 s limit.
        ASSERT_TRUE(next(i == 0 ? 30s : 5s));
        if (polls() != seen) lastPoll = fakes.clock->now();
    }
    EXPECT_FALSE(watching()) << "the watch ends";
    EXPECT_LE(lastPoll, *m.watchedReadyAt() + 900s) << "no request after readiness + 900 s";
    EXPECT_EQ(fakes.notifier->posted.size(), 1u) << "readiness is told once";
    EXPECT_EQ(fakes.badge->shows, 1);
}

TEST_F(SetupModelWatch, AFailedPollKeepsTheListAndShowsNothing) {
    // Another ticket's tarnel fills the list first. The failing poll is then backed by an empty
    // list, so a poll that published would empty it; the unchanged list proves it did not.
    fakes.service->setTarnels({readyTarnel("ticket_other")});
    auto& m = start();
    const auto listed = m.tarnels();
    ASSERT_EQ(listed.size(), 1u);
    m.setWatched(install("ticket_1"));
    fakes.service->failWith(Endpoint::tarnels,
                            std::make_exception_ptr(tarnelsetup::ProvisioningAPIError::unavailable()));
    fakes.service->setTarnels({});
    const int before = polls();
    m.startWatching();
    ASSERT_TRUE(quiet());
    EXPECT_EQ(polls(), before + 1);
    EXPECT_EQ(m.tarnels(), listed);
    EXPECT_EQ(m.errorMessage(), "");
    ASSERT_TRUE(watching()) << "the next poll follows after the normal pause";
    ASSERT_TRUE(next());
    EXPECT_EQ(polls(), before + 2);
}

TEST_F(SetupModelWatch, AnotherInstallWhileAPollIsOutEndsTheOldLoopUnpublished) {
    auto& m = start();
    m.setWatched(install("ticket_1"));
    m.startWatching();
    ASSERT_TRUE(quiet());
    const auto old = *m.watchTask();
    fakes.service->setTarnels({readyTarnel("ticket_1")});
    // The gate holds the poll's reply. Once the request has arrived, the install is switched while
    // the old loop is still waiting on it.
    auto& gate = fakes.service->gate(Endpoint::tarnels);
    gate.close();
    const int arrived = gate.arrivals();
    fakes.clock->advance(5s);
    ASSERT_TRUE(runUntil([&] { return gate.arrivals() > arrived; }));
    m.setWatched(install("ticket_2"));
    gate.open();
    ASSERT_TRUE(settle(m));
    EXPECT_TRUE(old.isFinished());
    EXPECT_FALSE(m.watchedReadyAt()) << "the old install's reply is not published";
    EXPECT_TRUE(fakes.notifier->posted.empty());
}

TEST_F(SetupModelWatch, ANewStartReplacesTheRunningWatch) {
    auto& m = start();
    m.setWatched(install("ticket_1"));
    m.startWatching();
    ASSERT_TRUE(quiet());
    // A second start while the first watch sits in its pause; after one 5 s step only one poll may
    // show.
    m.startWatching();
    ASSERT_TRUE(quiet());
    const int before = polls();
    ASSERT_TRUE(next());
    EXPECT_EQ(polls(), before + 1) << "one loop polls, not two";
}

TEST_F(SetupModelWatch, BecomingActive) {
    struct Row {
        const char* name;
        bool busy;
        // none: never started; ended: stopped by itself; cancelled: cancelled by a reset.
        const char* watch;
        bool refreshes;
        bool startsWatch;
    };
    const std::vector<Row> rows{
        {"never watched", false, "none", true, true},
        {"the watch ended by itself", false, "ended", true, false},
        {"the watch was cancelled", false, "cancelled", true, true},
        {"busy", true, "none", false, true},
    };
    for (const auto& row : rows) {
        // Set before each row so the row can prove that becoming active hides it.
        fakes.badge->shown = true;
        auto& m = start();
        const std::string state = row.watch;
        // An install started 10800 s ago lets the watch end on its own at once. The fresh install
        // set afterwards shows that becoming active still does not restart an ended watch, while a
        // cancelled one is restarted.
        m.setWatched(install("ticket_1", state == "ended" ? testNow() - 10800s : testNow()));
        if (state != "none") {
            m.startWatching();
            ASSERT_TRUE(quiet()) << row.name;
            if (auto task = m.watchTask(); state == "cancelled") task->cancel();
            ASSERT_TRUE(settle(m)) << row.name;
            m.setWatched(install("ticket_1"));
        }
        m.setBusy(row.busy);
        const int sessions = fakes.service->count(Endpoint::session);
        const int polled = polls();
        const int driveLists = fakes.drives->calls();
        const int sessionsDone = fakes.service->finished(Endpoint::session);
        const int pollsDone = fakes.service->finished(Endpoint::tarnels);
        // A refresh makes one tarnel list request of its own, so the watch's poll is counted on
        // top of it.
        const int refreshPolls = row.refreshes ? 1 : 0;
        m.appDidBecomeActive();
        // The refreshes run beside the watch, which never idles: wait for all three to have done their part.
        ASSERT_TRUE(runUntil([&] {
            // A started watch keeps the runtime from idling, so a pending pause stands in for
            // idle.
            const bool idleOrPaused = m.runtime().isIdle() || (row.startsWatch && watching());
            return idleOrPaused && fakes.drives->calls() > driveLists &&
                   fakes.service->finished(Endpoint::session) - sessionsDone >= refreshPolls &&
                   fakes.service->finished(Endpoint::tarnels) - pollsDone >=
                       refreshPolls + (row.startsWatch ? 1 : 0);
        })) << row.name;
        EXPECT_FALSE(fakes.badge->shown) << row.name;
        EXPECT_EQ(fakes.drives->calls(), driveLists + 1) << row.name;
        EXPECT_EQ(fakes.service->count(Endpoint::session) - sessions, row.refreshes ? 1 : 0) << row.name;
        EXPECT_EQ(polls() - polled - refreshPolls, row.startsWatch ? 1 : 0) << row.name;
        EXPECT_EQ(watching(), row.startsWatch) << row.name;
        endWatch();
        m.setBusy(false);
    }
}

}  // namespace
}  // namespace tarnelapp
