// The install watch through the real provisioning and sign-in clients, over HTTPS, against the local fake
// Corvane service; only the pauses run on the fake clock.
#include <gtest/gtest.h>

#include "run_until.h"
#include "service_ports.h"
#include "tarnelapp/setup_model.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelplatform/member_auth_sign_in.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/test_certificates.h"

namespace tarnelapp {
namespace {

using namespace std::chrono_literals;

// A signed-in model over the service, with a ticket issued for "Den".
class WatchAgainstTheService : public ::testing::Test {
  protected:
    // Issues a real ticket first, so the watch has something on the fake service to poll. It then
    // builds a model from signed-in ports with the same origin, token and trust, and settles it
    // before setting the watched install, whose start time is the fake clock's present.
    WatchAgainstTheService() {
        const tarnelsetup::TransportTrust trust{authority.caFile(), {}};
        ticket = tarnelsetup::ProvisioningAPI(service.origin(), "token-live", trust)
                     .createTicket("Den", 24, "request-1", false, std::nullopt)
                     .id;
        auto ports = testing::serviceSignedInPorts(fakes, service.origin(), "token-live", trust);
        model = std::make_unique<SetupModel>(ports);
        EXPECT_TRUE(testing::settle(*model));
        model->setWatched(
            WatchedInstall{ticket, "Den", std::nullopt, fakes.clock->now(), std::nullopt, std::nullopt});
    }
    // Cancels a watch still waiting on a fake-clock alarm and settles, so no task is left running
    // when the model, declared last, is destroyed ahead of the fakes and the service.
    ~WatchAgainstTheService() override {
        if (auto task = model->watchTask()) task->cancel();
        EXPECT_TRUE(testing::settle(*model));
    }

    // Counts every recorded request to the tarnel list path over the server's whole life, so tests
    // compare a count taken before with one taken after.
    int polls() {
        int count = 0;
        for (const auto& request : service.server().requests()) {
            if (request.path == "/v1/tarnel-setup/tarnels") ++count;
        }
        return count;
    }
    // A pending alarm on the fake clock is read as the watch waiting out a pause; once the watch
    // ends, none remains.
    bool watching() const { return fakes.clock->pendingAlarms() > 0; }
    // Moves the clock by `by` and turns the loop until the watch pauses again or ends.
    bool advance(std::chrono::seconds by) {
        fakes.clock->advance(by);
        // With 0 s nothing fires, but a watch just started still gets to make its first poll and
        // reach its first pause.
        return testing::runUntil([&] { return watching() || model->runtime().isIdle(); });
    }

    tarneltesting::TestCertificateAuthority authority;
    // Built from the authority above it, so it must stay declared after it; it takes the same
    // token the clients send.
    tarneltesting::FakeCorvaneService service{authority, "token-live"};
    testing::FakePorts fakes;
    std::string ticket;
    std::unique_ptr<SetupModel> model;
};

// Each row runs a whole watch. A poll at start and one after a pause find the tarnel not ready,
// the service then marks it ready, and the third poll stamps the ready time with now. Only the
// background row, pausing 30 s, posts the notice and shows the badge; the front row pauses 5 s.
TEST_F(WatchAgainstTheService, ReadyAtTheThirdPollIsToldOnlyInTheBackground) {
    struct Row {
        const char* name;
        bool active;
        std::size_t notifications;
        bool badge;
    };
    for (const Row& row : {Row{"in the background", false, 1, true}, Row{"in front", true, 0, false}}) {
        SCOPED_TRACE(row.name);
        fakes.activity->active = row.active;
        fakes.notifier->posted.clear();
        fakes.badge->shown = false;
        // Clearing the ready time matters for the second row: after the first row it lies more
        // than 900 s back, and a start would then poll nothing.
        model->setWatchedReadyAt(std::nullopt);
        // Each row watches an install of its own.
        ticket = tarnelsetup::ProvisioningAPI(service.origin(), "token-live", {authority.caFile(), {}})
                     .createTicket("Den", 24, std::string("request-") + row.name, false, std::nullopt)
                     .id;
        model->setWatched(
            WatchedInstall{ticket, "Den", std::nullopt, fakes.clock->now(), std::nullopt, std::nullopt});
        const auto pause = row.active ? 5s : 30s;
        const int before = polls();
        model->startWatching();
        ASSERT_TRUE(advance(0s));
        ASSERT_TRUE(advance(pause));
        EXPECT_EQ(polls(), before + 2);
        EXPECT_FALSE(model->watchedReadyAt());
        service.markTarnelOnlineAndReady(ticket);
        ASSERT_TRUE(advance(pause));
        EXPECT_EQ(polls(), before + 3);
        EXPECT_EQ(model->watchedReadyAt(), fakes.clock->now());
        ASSERT_TRUE(model->watchedTarnel());
        EXPECT_EQ(model->watchedTarnel()->name, "Den");
        ASSERT_EQ(fakes.notifier->posted.size(), row.notifications);
        if (row.notifications) {
            EXPECT_EQ(fakes.notifier->posted[0].title, "Den is ready");
            EXPECT_EQ(fakes.notifier->posted[0].body,
                      "It is online. Open Tarnels to choose a model or sign in to an agent.");
        }
        EXPECT_EQ(fakes.badge->shown, row.badge);

        // It goes on polling until 900 s after readiness, and no later.
        const auto readyAt = *model->watchedReadyAt();
        auto lastPoll = readyAt;
        for (int i = 0; i < 200 && watching(); ++i) {
            const int seen = polls();
            ASSERT_TRUE(advance(pause));
            if (polls() != seen) lastPoll = fakes.clock->now();
        }
        EXPECT_FALSE(watching());
        EXPECT_GT(lastPoll, readyAt + 800s);
        EXPECT_LE(lastPoll, readyAt + 900s);
        EXPECT_EQ(fakes.notifier->posted.size(), row.notifications) << "told once";
        // A new watch now starts nothing: readiness lies more than 900 s back.
        const int after = polls();
        model->startWatching();
        ASSERT_TRUE(testing::settle(*model));
        EXPECT_EQ(polls(), after);
    }
}

// The name in the ready notice is the ticket's, as the service gave it: outside text, shown on one line.
TEST_F(WatchAgainstTheService, TheReadyNoticeShowsTheServicesNameOnOneLine) {
    // The first row expects the line break to become a space and the direction override to vanish;
    // the second expects markup and the ampersand to pass through unchanged.
    const struct {
        const char* name;
        std::string tarnelName;
        QString title;
    } rows[] = {
        {"a line break and a direction override", "Den\n\u202Eten", QStringLiteral("Den ten is ready")},
        {"markup is kept as text", "<b>Den</b> & co", QStringLiteral("<b>Den</b> & co is ready")},
    };
    // The notice is posted only when the app is not active, as the first test shows, so every row
    // runs in the background.
    fakes.activity->active = false;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fakes.notifier->posted.clear();
        model->setWatchedReadyAt(std::nullopt);
        const auto issued =
            tarnelsetup::ProvisioningAPI(service.origin(), "token-live", {authority.caFile(), {}})
                .createTicket(row.tarnelName, 24, std::string("request-") + row.name, false, std::nullopt);
        // The service echoes the name unchanged, so any difference in the title comes from the
        // model.
        ASSERT_EQ(issued.tarnelName, row.tarnelName) << "the service gives the name back as it is";
        model->setWatched(WatchedInstall{issued.id, *issued.tarnelName, std::nullopt, fakes.clock->now(),
                                         std::nullopt, std::nullopt});
        // Marked ready before the watch starts, so the poll made at start already sees it and 0 s
        // of clock is enough.
        service.markTarnelOnlineAndReady(issued.id);
        model->startWatching();
        ASSERT_TRUE(advance(0s));
        ASSERT_EQ(fakes.notifier->posted.size(), 1u);
        EXPECT_EQ(fakes.notifier->posted[0].title, row.title);
        // Ends this row's watch, which would otherwise keep polling, before the next row sets up
        // another.
        if (auto task = model->watchTask()) task->cancel();
        ASSERT_TRUE(testing::settle(*model));
    }
}

// At 10800 s since the install started, a start sends no request at all, not even a first poll.
TEST_F(WatchAgainstTheService, AnInstallStartedTheLongestWatchAgoMakesNoRequest) {
    model->setWatched(
        WatchedInstall{ticket, "Den", std::nullopt, fakes.clock->now() - 10800s, std::nullopt, std::nullopt});
    const auto before = service.server().requests().size();
    model->startWatching();
    ASSERT_TRUE(testing::settle(*model));
    EXPECT_EQ(service.server().requests().size(), before);
}

TEST_F(WatchAgainstTheService, AFailedPollKeepsTheListAndPublishesNoText) {
    service.markTarnelOnlineAndReady(ticket);
    ASSERT_TRUE(advance(0s));
    model->startWatching();
    ASSERT_TRUE(advance(0s));
    ASSERT_EQ(model->tarnels().size(), 1u);
    const auto listed = model->tarnels();
    // Clearing the ready time lets the failed poll show whether it published anything, since a
    // published reply would set it again.
    model->setWatchedReadyAt(std::nullopt);
    // The 500 reply still reaches the server and counts as a poll. The model must keep the list,
    // show no error text and keep its pause.
    service.setCannedReply(tarneltesting::CannedReply::withStatus(500, R"({"error":"down"})"));
    const int before = polls();
    ASSERT_TRUE(advance(5s));
    EXPECT_EQ(polls(), before + 1);
    EXPECT_EQ(model->tarnels(), listed);
    EXPECT_EQ(model->errorMessage(), "");
    EXPECT_FALSE(model->watchedReadyAt());
    EXPECT_TRUE(watching());
    service.clearCannedReply();
    ASSERT_TRUE(advance(5s));
    EXPECT_TRUE(model->watchedReadyAt()) << "the next poll after the normal pause sees it";
}

}  // namespace
}  // namespace tarnelapp
