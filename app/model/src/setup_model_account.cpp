// SetupModel: sign-in, sign-out, the checked provisioning client, and the workspace refresh.

#include "corvanememberauth/member_auth_time.h"
#include "tarnelapp/setup_model.h"
#include "tarnelapp/user_message.h"
#include "tarnelapp/user_texts.h"
#include "tarnelsetup/provisioning_api_error.h"

namespace tarnelapp {

namespace {

using corvanememberauth::CorvaneMemberSession;

bool usableAt(const CorvaneMemberSession& session, tarnelsetup::Timestamp now) {
    const auto instant = corvanememberauth::instantFromTimestamp(now);
    return session.isValid() && (!session.expiresAt() || *session.expiresAt() > instant);
}

}  // namespace

ProvisioningClientPtr SetupModel::clientFor(const CorvaneMemberSession& session) const {
    const auto origin = session.baseURL().string();
    // The same session keeps its client, so `signedIn` is not notified for nothing.
    if (api_ && api_->origin() == origin && api_->token() == session.accessToken()) return api_;
    return ports_.provisioning(origin, session.accessToken());
}

QCoro::Task<> SetupModel::startUp() {
    const auto generation = accountGeneration_;
    auto signIn = ports_.signIn;
    const auto pendingKey = QString::fromUtf8(kSignOutPendingKey);
    if (ports_.settings->value(pendingKey).toBool()) {
        // An earlier sign-out could not delete the stored session: delete it now, and load none until it is
        // gone.
        auto deletion = runtime_.start([signIn] { return deleteStoredSession(*signIn); });
        const bool deleted = co_await runtime_.wait(deletion);
        if (!deleted) co_return;
        ports_.settings->remove(pendingKey);
    }
    auto loading = runtime_.start([signIn]() -> std::optional<CorvaneMemberSession> {
        try {
            return signIn->loadStoredSession();
        } catch (...) {
            return std::nullopt;
        }
    });
    const auto session = co_await runtime_.wait(loading);
    // A sign-in or sign-out while the store was read decides instead.
    if (!session || api_ || busy_ || accountGeneration_ != generation) co_return;
    if (!usableAt(*session, ports_.clock->now())) co_return;
    setAPI(clientFor(*session));
    setWorkspaceName(session->workspaceName() ? QString::fromStdString(*session->workspaceName())
                                              : QString::fromUtf8(texts::kDefaultWorkspaceName));
    co_await refresh();
}

bool SetupModel::deleteStoredSession(MemberSignIn& signIn) {
    try {
        signIn.signOut();
        return true;
    } catch (...) {
        return false;
    }
}

void SetupModel::signIn() {
    if (busy_) return;
    setBusy(true);
    setErrorMessage(QString());
    task_ = runtime_.spawn([this](TaskHandle) { return runSignIn(); });
}

QCoro::Task<> SetupModel::runSignIn() {
    auto signIn = ports_.signIn;
    auto stop = runtime_.stopToken();
    std::exception_ptr failure;
    try {
        // A sign-out's delete still running must not remove the session this sign-in stores.
        if (signOutDelete_) co_await runtime_.wait(*signOutDelete_);
        auto signingIn = runtime_.start([signIn, stop] { return signIn->signIn(stop); });
        const auto session = co_await runtime_.wait(signingIn);
        ports_.settings->remove(QString::fromUtf8(kSignOutPendingKey));
        setAPI(clientFor(session));
        co_await refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        setAPI(nullptr);
        setErrorMessage(QString::fromUtf8(texts::kSignInUnavailablePrefix) + userMessage(failure));
    }
    setBusy(false);
}

void SetupModel::signOut() {
    accountGeneration_ += 1;
    auto previous = api_;
    setAPI(nullptr);
    setWorkspaceName(QString());
    setProvisioningReady(false);
    reset();
    setEditNetworks({});
    setTickets({});
    setTarnels({});
    setNetworks({});
    auto signIn = ports_.signIn;
    signOutDelete_ = runtime_.start([signIn] { return deleteStoredSession(*signIn); });
    runtime_.spawn([this, previous, deletion = *signOutDelete_](TaskHandle) {
        return finishSignOut(deletion, previous);
    });
}

QCoro::Task<> SetupModel::finishSignOut(QFuture<Outcome<bool>> deletion, ProvisioningClientPtr previous) {
    const bool deleted = co_await runtime_.wait(deletion);
    const auto pendingKey = QString::fromUtf8(kSignOutPendingKey);
    // Without the mark, the session left in the store would sign the user in again at the next start.
    if (deleted) {
        ports_.settings->remove(pendingKey);
    } else {
        ports_.settings->setValue(pendingKey, true);
    }
    if (!previous) co_return;
    // A run that this sign-out cancelled revokes its ticket with the old session on its way out; ending the
    // session first would refuse that and leave the ticket live.
    if (runEnded_) co_await runtime_.wait(runEnded_->future());
    // Ends the old token's setup session on the service; nothing of the outcome matters any more.
    auto revocation = runtime_.start([previous, stop = runtime_.stopToken()] {
        try {
            previous->revokeSession(stop);
        } catch (...) {
        }
    });
    co_await runtime_.wait(revocation);
}

QCoro::Task<ProvisioningClientPtr> SetupModel::authorizedAPI() {
    const auto generation = accountGeneration_;
    auto signIn = ports_.signIn;
    const auto now = corvanememberauth::instantFromTimestamp(ports_.clock->now());
    auto stop = runtime_.stopToken();
    // Renewal is the sign-in client's one shared refresh; nothing here renews on its own.
    auto checking = runtime_.start(
        [signIn, now, stop] { return signIn->validSession(now, kSessionRefreshWindow, stop); });
    const auto session = co_await runtime_.wait(checking);
    // Returned through a copy: QCoro 0.8 moves from any lvalue given to co_return, which would empty api_.
    ProvisioningClientPtr client = api_;
    if (!session) {
        if (client) co_return client;
        throw tarnelsetup::ProvisioningAPIError::notAuthorized();
    }
    if (accountGeneration_ != generation || !api_ || !usableAt(*session, ports_.clock->now())) {
        throw tarnelsetup::ProvisioningAPIError::notAuthorized();
    }
    client = clientFor(*session);
    setAPI(client);
    co_return client;
}

QCoro::Task<> SetupModel::refresh() {
    const auto generation = accountGeneration_;
    std::exception_ptr failure;
    try {
        const auto client = co_await authorizedAPI();
        auto stop = std::make_shared<std::stop_source>();
        const auto token = stop->get_token();
        // Shutting the model down ends the requests too, so it does not wait for their time-outs.
        const std::stop_callback onShutdown(runtime_.stopToken(), [stop] { stop->request_stop(); });
        auto identityReply = runtime_.start([client, token] { return client->session(token); });
        auto ticketsReply = runtime_.start([client, token] { return client->listTickets(token); });
        auto tarnelsReply = runtime_.start([client, token] { return client->listTarnels(token); });
        std::optional<tarnelsetup::ProvisioningIdentity> identity;
        std::vector<tarnelsetup::TicketSummary> tickets;
        std::vector<tarnelsetup::SetupTarnel> tarnels;
        try {
            // In this order, whatever order they finish in: the first failure in it is the one shown.
            identity = co_await runtime_.wait(identityReply);
            tickets = co_await runtime_.wait(ticketsReply);
            tarnels = co_await runtime_.wait(tarnelsReply);
        } catch (...) {
            stop->request_stop();
            throw;
        }
        if (accountGeneration_ == generation) {
            publishWorkspace(*identity, std::move(tickets), std::move(tarnels));
            runtime_.spawn([this](TaskHandle) { return revokeOrphanedTickets(); });
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && accountGeneration_ == generation) {
        setProvisioningReady(false);
        setErrorMessage(userMessage(failure));
    }
}

void SetupModel::publishWorkspace(const tarnelsetup::ProvisioningIdentity& identity,
                                  std::vector<tarnelsetup::TicketSummary> tickets,
                                  std::vector<tarnelsetup::SetupTarnel> tarnels) {
    setWorkspaceName(QString::fromStdString(identity.workspaceName));
    setAllowedHours(identity.allowedHours);
    setTickets(std::move(tickets));
    setTarnels(std::move(tarnels));
    setProvisioningReady(true);
    if (reinstallTarnelID_ && !reinstallTarnel()) {
        ++wizardGeneration_;
        setReinstallTarnelID(std::nullopt);
        setWizard(std::nullopt);
        setMode(SetupMode::new_);
        setErrorMessage(QString::fromUtf8(texts::kTarnelNoLongerAvailable));
    }
}

QCoro::Task<> SetupModel::retryConnection() {
    co_await refresh();
    setBusy(false);
}

QCoro::Task<> SetupModel::turnOffUSB(QString ticketID) {
    std::exception_ptr failure;
    try {
        const auto client = co_await authorizedAPI();
        auto revocation =
            runtime_.start([client, id = ticketID.toStdString()] { return client->revokeTicket(id, {}); });
        co_await runtime_.wait(revocation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        setErrorMessage(userMessage(failure));
        co_return;
    }
    co_await refresh();
}

}  // namespace tarnelapp
