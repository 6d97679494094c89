/*
 * Drives SetupModel through its account paths against the ModelTest fakes: the stored session read
 * at start, sign-in, sign-out, refreshes of the workspace, ticket and Tarnel lists, renewal of the
 * API client, and ticket revocation. fakes.service answers each endpoint, can fail it, and has
 * gates that hold replies so a test can act while a request is outstanding. fakes.signIn supplies
 * the stored session and sign-in results, and fakes.settings holds the sign-out-pending mark. Most
 * tests build the model with start(); those that must see it before its first refresh answers
 * construct SetupModel directly from fakes.ports().
 */
#include "corvanememberauth/member_auth_error.h"
#include "model_fixture.h"
#include "tarnelapp/user_texts.h"
#include "tarnelsetup/provisioning_api_error.h"
#include "tarnelsetup/transfer_error.h"

namespace tarnelapp {
namespace {

using namespace std::chrono_literals;
using Endpoint = testing::FakeProvisioningService::Endpoint;
using tarnelsetup::ProvisioningAPIError;
using testing::makeSession;
using testing::ModelTest;
using testing::runUntil;
using testing::settle;
using testing::testNow;

// The HTTPS origin carried by the sessions in these tests. Checks compare the API's origin and
// every recorded call against it.
const std::string kOrigin = "https://eu.gocorvane.app";

// Builds a SetupTarnel with only its id and name set, enough for the list comparisons.
tarnelsetup::SetupTarnel tarnel(std::string id, std::string name) {
    tarnelsetup::SetupTarnel value;
    value.id = std::move(id);
    value.name = std::move(name);
    return value;
}

// A ticket summary whose only varying part is the id; name, time and state are fixed and the last
// field is empty.
tarnelsetup::TicketSummary ticket(std::string id) {
    return tarnelsetup::TicketSummary{std::move(id), "Den", "2025-06-02T12:00:00Z", "pending", std::nullopt};
}

// Wraps any exception value as an exception_ptr, the form taken by the fake service's failWith and
// the sign-in fake's setSignInResult.
std::exception_ptr error(auto value) {
    return std::make_exception_ptr(value);
}

class SetupModelAccount : public ModelTest {
  protected:
    // Seeds one ticket, one Tarnel, and a workspace whose allowed hours are 24 and 48. Later
    // checks use these values to tell refreshed data from the model's defaults.
    void seedWorkspace() {
        fakes.service->setWorkspace({"Corvane Labs", {24, 48}});
        fakes.service->setTickets({ticket("ticket_1")});
        fakes.service->setTarnels({tarnel("tarnel_1", "Workshop")});
    }
};

// A stored session that has not expired signs the model in at start and is refreshed immediately.
TEST_F(SetupModelAccount, StoredSessionSignsInAndRefreshes) {
    seedWorkspace();
    fakes.signIn->setStored(makeSession(kOrigin, "token-1"));
    auto& m = start();
    ASSERT_TRUE(m.signedIn());
    EXPECT_EQ(m.api()->origin(), kOrigin) << "the session's origin, not the default one";
    EXPECT_EQ(m.api()->token(), "token-1");
    EXPECT_EQ(m.workspaceName(), "Corvane Labs");
    EXPECT_EQ(m.allowedHours(), (std::vector<std::int64_t>{24, 48}));
    EXPECT_EQ(m.tickets().size(), 1u);
    EXPECT_EQ(m.tarnels(), std::vector{tarnel("tarnel_1", "Workshop")});
    EXPECT_TRUE(m.provisioningReady());
    EXPECT_EQ(m.errorMessage(), "");
    // Every request, including the refresh's, must go to the session's origin.
    for (const auto& call : fakes.service->calls()) EXPECT_EQ(call.origin, kOrigin);
}

TEST_F(SetupModelAccount, StartsSignedOutWithoutAUsableSession) {
    struct Row {
        std::string name;
        std::optional<corvanememberauth::CorvaneMemberSession> stored;
        bool signedIn;
    };
    // The boundaries: an expiry exactly at testNow already counts as expired, and a session with
    // no expiry at all counts as usable.
    const std::vector<Row> rows{
        {"no session", std::nullopt, false},
        {"expired an hour ago", makeSession(kOrigin, "t", testNow() - 1h), false},
        {"expires exactly now", makeSession(kOrigin, "t", testNow()), false},
        {"structurally invalid (blank token)", makeSession(kOrigin, "  ", testNow() + 1h), false},
        {"insecure origin", makeSession("http://eu.gocorvane.app", "t", testNow() + 1h), false},
        {"no expiry at all", makeSession(kOrigin, "t", std::nullopt), true},
    };
    for (const auto& row : rows) {
        fakes.signIn->setStored(row.stored);
        const auto before = fakes.service->calls().size();
        auto& m = start();
        EXPECT_EQ(m.signedIn(), row.signedIn) << row.name;
        if (!row.signedIn) {
            // An unusable stored session sends no request to the service.
            EXPECT_EQ(fakes.service->calls().size(), before) << row.name << ": no request at all";
            EXPECT_EQ(m.workspaceName(), "") << row.name;
        }
        EXPECT_EQ(m.errorMessage(), "") << row.name;
    }
}

// The session endpoint's gate is held, so the start-up refresh stays outstanding and the name the
// model shows before any reply can be seen.
TEST_F(SetupModelAccount, StartUpNamesTheWorkspaceFromTheSessionUntilTheRefreshAnswers) {
    fakes.service->gate(Endpoint::session).close();
    fakes.signIn->setStored(makeSession(kOrigin, "t", std::nullopt, std::nullopt));
    SetupModel m(fakes.ports());
    ASSERT_TRUE(runUntil([&] { return fakes.service->gate(Endpoint::session).arrivals() == 1; }));
    // Before the refresh answers, the default workspace name is shown. Without seedWorkspace the
    // fake then answers with Test Workspace.
    EXPECT_EQ(m.workspaceName(), texts::kDefaultWorkspaceName);
    fakes.service->gate(Endpoint::session).open();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.workspaceName(), "Test Workspace");
}

// All three refresh requests are held at their gates before sign-out, so their replies arrive only
// after the account is gone.
TEST_F(SetupModelAccount, SignOutWhileRepliesAreHeldPublishesNothingAndRevokesOnce) {
    seedWorkspace();
    fakes.signIn->setStored(makeSession(kOrigin, "token-1"));
    for (auto endpoint : {Endpoint::session, Endpoint::tickets, Endpoint::tarnels})
        fakes.service->gate(endpoint).close();
    SetupModel m(fakes.ports());
    ASSERT_TRUE(runUntil([&] {
        return fakes.service->gate(Endpoint::session).arrivals() == 1 &&
               fakes.service->gate(Endpoint::tickets).arrivals() == 1 &&
               fakes.service->gate(Endpoint::tarnels).arrivals() == 1;
    }));
    m.signOut();
    for (auto endpoint : {Endpoint::session, Endpoint::tickets, Endpoint::tarnels})
        fakes.service->gate(endpoint).open();
    // Once the held replies are released, none of them may be published into the signed-out model.
    ASSERT_TRUE(settle(m));
    EXPECT_FALSE(m.signedIn());
    EXPECT_EQ(m.workspaceName(), "");
    EXPECT_TRUE(m.tickets().empty());
    EXPECT_TRUE(m.tarnels().empty());
    // The allowed hours are the model's defaults here because the held session reply was never
    // taken in. Compare the next test, where a completed refresh's values outlive sign-out.
    EXPECT_EQ(m.allowedHours(), (std::vector<std::int64_t>{1, 24, 72, 168}));
    EXPECT_FALSE(m.provisioningReady());
    EXPECT_EQ(m.errorMessage(), "");
    // The account generation counts sign-outs: one sign-out so far.
    EXPECT_EQ(m.accountGeneration(), 1);
    EXPECT_EQ(fakes.signIn->stored(), std::nullopt);
    const auto calls = fakes.service->calls();
    // Exactly one session revocation, sent with the token of the client that existed before
    // sign-out.
    ASSERT_EQ(fakes.service->count(Endpoint::revokeSession), 1);
    for (const auto& call : calls) {
        if (call.endpoint == Endpoint::revokeSession) {
            EXPECT_EQ(call.token, "token-1") << "the old client";
        }
    }
}

TEST_F(SetupModelAccount, SignOutClearsTheAccountAndTheRows) {
    seedWorkspace();
    fakes.signIn->setStored(makeSession(kOrigin));
    auto& m = start();
    m.setNetworks({NetworkRow{}});
    m.setEditNetworks({NetworkRow{}});
    m.setTarnelName("Den");
    m.signOut();
    EXPECT_FALSE(m.signedIn());
    EXPECT_TRUE(m.networks().empty());
    EXPECT_TRUE(m.editNetworks().empty());
    EXPECT_EQ(m.tarnelName(), "") << "sign-out resets the wizard";
    EXPECT_EQ(m.allowedHours(), (std::vector<std::int64_t>{24, 48})) << "allowed hours keep their last value";
    ASSERT_TRUE(settle(m));
    // A second sign-out with no client still raises the generation to 2 but sends no revocation.
    m.signOut();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.accountGeneration(), 2);
    EXPECT_EQ(fakes.service->count(Endpoint::revokeSession), 1) << "no client, no revocation";
}

// A sign-out whose deletion from the store fails sets the pending mark in settings.
TEST_F(SetupModelAccount, FailedDeleteAtSignOutKeepsTheNextStartSignedOut) {
    fakes.signIn->setStored(makeSession(kOrigin));
    fakes.signIn->setSignOutFails(true);
    start().signOut();
    // The model is stopped before settings and the store are read, so the next start begins from
    // what was persisted.
    stop();
    EXPECT_TRUE(fakes.settings->value(kSignOutPendingKey).toBool());
    ASSERT_TRUE(fakes.signIn->stored().has_value()) << "the store still holds the session";

    // At the next start the pending mark makes the model retry the deletion. While the deletion
    // fails, no session is loaded; once it succeeds, the mark is removed and the store is empty.
    EXPECT_FALSE(start().signedIn()) << "the delete fails again: nothing is loaded";
    EXPECT_TRUE(fakes.settings->value(kSignOutPendingKey).toBool());

    fakes.signIn->setSignOutFails(false);
    EXPECT_FALSE(start().signedIn()) << "the delete succeeds at start: the session is gone";
    EXPECT_FALSE(fakes.settings->values.contains(kSignOutPendingKey));
    EXPECT_EQ(fakes.signIn->stored(), std::nullopt);
}

// A successful sign-in clears the pending mark even though the store's deletion would still fail.
TEST_F(SetupModelAccount, SuccessfulSignInClearsThePendingMark) {
    fakes.settings->setValue(kSignOutPendingKey, true);
    fakes.signIn->setSignOutFails(true);
    auto& m = start();
    fakes.signIn->setSignInResult(makeSession(kOrigin, "token-2"), nullptr);
    m.signIn();
    // Busy is set as soon as signIn is called and cleared only when the attempt settles.
    EXPECT_TRUE(m.busy());
    ASSERT_TRUE(settle(m));
    EXPECT_TRUE(m.signedIn());
    EXPECT_FALSE(m.busy());
    EXPECT_FALSE(fakes.settings->values.contains(kSignOutPendingKey));
    EXPECT_EQ(m.workspaceName(), "Test Workspace") << "from the refresh, not the session";
}

// signedInChanged fires once per new client: 1 after sign-in, still 1 after the refresh checks the
// same session, 2 after the renewed token, and 3 after sign-out.
TEST_F(SetupModelAccount, SignedInFollowsTheClient) {
    auto& m = start();
    int notified = 0;
    QObject::connect(&m, &SetupModel::signedInChanged, [&] { ++notified; });
    fakes.signIn->setSignInResult(makeSession(kOrigin, "token-1"), nullptr);
    m.signIn();
    ASSERT_TRUE(settle(m));
    EXPECT_TRUE(m.signedIn());
    EXPECT_EQ(notified, 1) << "the refresh's check of the same session keeps the same client";
    fakes.signIn->setStored(makeSession(kOrigin, "token-renewed"));
    auto renewal = m.refresh();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(notified, 2) << "a renewed client is a new api";
    m.signOut();
    EXPECT_FALSE(m.signedIn());
    EXPECT_EQ(notified, 3);
    ASSERT_TRUE(settle(m));
}

TEST_F(SetupModelAccount, FailedSignInSaysWhy) {
    struct Row {
        std::string name;
        std::exception_ptr failure;
        QString message;
    };
    // Browser cancellation and transfer errors produce the prefix plus the fallback text; a
    // rejection from the service carries its own message after the prefix.
    const QString prefix = texts::kSignInUnavailablePrefix;
    const std::vector<Row> rows{
        {"browser cancelled", error(corvanememberauth::MemberAuthError::browserCancelled()),
         prefix + texts::kFallback},
        {"no connection", error(tarnelsetup::TransferError(7, "refused")), prefix + texts::kFallback},
        {"the service refused", error(ProvisioningAPIError::rejected("Members only.")),
         prefix + "Members only."},
    };
    auto& m = start();
    for (const auto& row : rows) {
        fakes.signIn->setSignInResult(std::nullopt, row.failure);
        // The old message is set first, to show that signIn clears it at once, before the attempt
        // settles.
        m.setErrorMessage("old");
        m.signIn();
        EXPECT_EQ(m.errorMessage(), "") << row.name;
        ASSERT_TRUE(settle(m)) << row.name;
        EXPECT_EQ(m.errorMessage(), row.message) << row.name;
        EXPECT_FALSE(m.signedIn()) << row.name;
        EXPECT_FALSE(m.busy()) << row.name;
    }
}

// With busy already set, signIn starts no task and leaves the error message untouched.
TEST_F(SetupModelAccount, SignInWhileBusyDoesNothing) {
    auto& m = start();
    m.setBusy(true);
    m.setErrorMessage("kept");
    m.signIn();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.errorMessage(), "kept");
    EXPECT_EQ(m.task(), std::nullopt);
    m.setBusy(false);
}

// Both the session and the Tarnel list fail. With the session reply held, the Tarnel failure comes
// first in time, but the message shown must be the identity's, the first failure in the refresh's
// own order.
TEST_F(SetupModelAccount, RefreshTakesTheFirstFailureInItsOwnOrder) {
    seedWorkspace();
    fakes.signIn->setStored(makeSession(kOrigin));
    auto& m = start();
    fakes.service->failWith(Endpoint::session, error(ProvisioningAPIError::rejected("Identity failed.")));
    fakes.service->failWith(Endpoint::tarnels, error(ProvisioningAPIError::unavailable()));
    fakes.service->setTarnels({});
    auto& sessionGate = fakes.service->gate(Endpoint::session);
    sessionGate.close();
    auto refresh = m.refresh();
    // The Tarnel list fails first in time; the identity fails last.
    ASSERT_TRUE(runUntil([&] { return fakes.service->finished(Endpoint::tarnels) == 2; }));
    // Lets the model handle the Tarnel failure before the session reply is released, so both
    // failures arrive in the order under test.
    QCoreApplication::processEvents();
    sessionGate.open();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.errorMessage(), "Identity failed.");
    EXPECT_FALSE(m.provisioningReady());
    EXPECT_EQ(m.tarnels(), std::vector{tarnel("tarnel_1", "Workshop")}) << "a failed refresh keeps the lists";
    EXPECT_EQ(m.tickets().size(), 1u);
    EXPECT_EQ(m.workspaceName(), "Corvane Labs");
}

// The reinstall target tarnel_1 vanishes from the service's list. The first refresh fails on
// tickets and must keep the wizard as it is.
TEST_F(SetupModelAccount, RefreshLeavesTheWizardWhenTheReinstallTargetVanished) {
    seedWorkspace();
    fakes.signIn->setStored(makeSession(kOrigin));
    auto& m = start();
    m.setMode(SetupMode::reinstall);
    m.setReinstallTarnelID(QString("tarnel_1"));
    m.setWizard(WizardStep::network);
    fakes.service->setTarnels({tarnel("tarnel_2", "Other")});
    fakes.service->failWith(Endpoint::tickets, error(ProvisioningAPIError::unavailable()));
    auto failing = m.refresh();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.mode(), SetupMode::reinstall) << "a failed refresh does not leave the wizard";
    EXPECT_EQ(m.wizard(), WizardStep::network);
    fakes.service->failWith(Endpoint::tickets, nullptr);
    // Cleared so the final check sees only the message from the successful refresh.
    m.setErrorMessage("");
    auto succeeding = m.refresh();
    ASSERT_TRUE(settle(m));
    // Once a refresh succeeds without tarnel_1, the model returns to new mode, closes the wizard,
    // drops the target and says why.
    EXPECT_EQ(m.mode(), SetupMode::new_);
    EXPECT_EQ(m.wizard(), std::nullopt);
    EXPECT_EQ(m.reinstallTarnelID(), std::nullopt);
    EXPECT_EQ(m.errorMessage(), texts::kTarnelNoLongerAvailable);
    EXPECT_TRUE(m.provisioningReady());
}

TEST_F(SetupModelAccount, AuthorizedAPIRenewsOnlyAPresentClient) {
    fakes.signIn->setStored(makeSession(kOrigin, "token-1"));
    auto& m = start();
    const auto first = m.api();
    // The sign-in client renewed the session: the model takes the new token on the same origin.
    fakes.signIn->setStored(makeSession(kOrigin, "token-2"));
    auto renewed = m.refresh();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.api()->token(), "token-2");
    // Nothing stored any more (removed behind the application's back): the client in memory keeps working.
    fakes.signIn->setStored(std::nullopt);
    const auto kept = m.api();
    auto again = m.refresh();
    ASSERT_TRUE(settle(m));
    // With nothing stored, refresh keeps the same API object, so the client in memory goes on
    // working.
    EXPECT_EQ(m.api(), kept);
    EXPECT_TRUE(m.provisioningReady());
    // An expired stored session is not handed out.
    fakes.signIn->setStored(makeSession(kOrigin, "token-3", testNow() - 1s));
    auto expired = m.refresh();
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.errorMessage().toStdString(), ProvisioningAPIError::notAuthorized().description());
    EXPECT_EQ(m.api(), kept);
    (void)first;
}

// The refresh is held where it asks the sign-in client for a valid session, and sign-out happens
// during that wait.
TEST_F(SetupModelAccount, SignOutDuringRenewalDropsTheRefresh) {
    fakes.signIn->setStored(makeSession(kOrigin));
    auto& m = start();
    auto& gate = fakes.signIn->validSessionGate();
    gate.close();
    const auto before = gate.arrivals();
    auto refresh = m.refresh();
    ASSERT_TRUE(runUntil([&] { return gate.arrivals() == before + 1; }));
    m.signOut();
    gate.open();
    ASSERT_TRUE(settle(m));
    // The dropped refresh reports no error, and its request never reaches the service's session
    // endpoint.
    EXPECT_EQ(m.errorMessage(), "");
    EXPECT_FALSE(m.signedIn());
    EXPECT_EQ(fakes.service->count(Endpoint::session), 1) << "only the start-up refresh reached the service";
}

// retryConnection clears busy even though it was set outside the model, and sends a second session
// request after the start-up one.
TEST_F(SetupModelAccount, RetryConnectionClearsBusy) {
    fakes.signIn->setStored(makeSession(kOrigin));
    auto& m = start();
    m.setBusy(true);
    auto retry = m.retryConnection();
    ASSERT_TRUE(settle(m));
    EXPECT_FALSE(m.busy());
    EXPECT_EQ(fakes.service->count(Endpoint::session), 2);
}

TEST_F(SetupModelAccount, TurnOffUSBRevokesThenRefreshes) {
    fakes.signIn->setStored(makeSession(kOrigin));
    auto& m = start();
    // A successful revocation is followed by a refresh, which makes the second session request.
    auto ok = m.turnOffUSB("ticket_1");
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(fakes.service->count(Endpoint::revokeTicket), 1);
    EXPECT_EQ(fakes.service->count(Endpoint::session), 2);
    const auto calls = fakes.service->calls();
    // Counts backwards from the newest call, so a larger value means an earlier call. For example,
    // if the last two calls are revokeTicket then session, session is at 0 and revokeTicket at 1,
    // and the check passes.
    const auto position = [&](Endpoint endpoint) {
        return std::find_if(calls.rbegin(), calls.rend(),
                            [&](const auto& call) { return call.endpoint == endpoint; }) -
               calls.rbegin();
    };
    EXPECT_GT(position(Endpoint::revokeTicket), position(Endpoint::session))
        << "the refresh follows the revocation";

    // A rejected revocation shows the service's message and triggers no refresh, so the session
    // count stays at 2.
    fakes.service->failWith(Endpoint::revokeTicket, error(ProvisioningAPIError::rejected("Already off.")));
    auto failing = m.turnOffUSB("ticket_1");
    ASSERT_TRUE(settle(m));
    EXPECT_EQ(m.errorMessage(), "Already off.");
    EXPECT_EQ(fakes.service->count(Endpoint::session), 2) << "no refresh after a failed revocation";
}

}  // namespace
}  // namespace tarnelapp
