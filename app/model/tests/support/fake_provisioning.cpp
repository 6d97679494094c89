/*
 * A fake provisioning service and the clients made by its factory. Every client call goes through
 * serve. First enter logs the call, waits at the endpoint's gate and throws any failure set for
 * it. The answer is then computed under the service lock from the service's fields, and leave
 * counts the call as finished. Tests stage state through the setters and read back calls, ticket
 * requests and created tickets, all under the same mutex the clients lock.
 */
#include "fake_ports.h"

namespace tarnelapp::testing {

using Endpoint = FakeProvisioningService::Endpoint;

FakeProvisioningService::FakeProvisioningService() {
    identity_.workspaceName = "Test Workspace";
    identity_.allowedHours = {1, 24, 72, 168};
    // The gate for each endpoint is made here, once, so gate() and enter can read gates_ without
    // the lock: the map is not changed afterwards.
    for (auto endpoint : {Endpoint::session, Endpoint::tickets, Endpoint::tarnels, Endpoint::createTicket,
                          Endpoint::ticketTarget, Endpoint::revokeTicket, Endpoint::revokeSession}) {
        gates_[endpoint] = std::make_shared<Gate>();
    }
}

void FakeProvisioningService::setWorkspace(tarnelsetup::ProvisioningIdentity identity) {
    std::lock_guard guard(lock_);
    identity_ = std::move(identity);
}

void FakeProvisioningService::setTickets(std::vector<tarnelsetup::TicketSummary> tickets) {
    std::lock_guard guard(lock_);
    tickets_ = std::move(tickets);
}

void FakeProvisioningService::setTarnels(std::vector<tarnelsetup::SetupTarnel> tarnels) {
    std::lock_guard guard(lock_);
    tarnels_ = std::move(tarnels);
}

void FakeProvisioningService::setTicketExpiry(std::string expiresAt) {
    std::lock_guard guard(lock_);
    ticketExpiry_ = std::move(expiresAt);
}

void FakeProvisioningService::setTicketTarget(const std::string& ticketId,
                                              std::optional<std::string> tarnelId) {
    std::lock_guard guard(lock_);
    targets_[ticketId] = std::move(tarnelId);
}

void FakeProvisioningService::setTicketName(std::optional<std::string> tarnelName) {
    std::lock_guard guard(lock_);
    ticketName_ = std::move(tarnelName);
}

std::vector<FakeProvisioningService::TicketRequest> FakeProvisioningService::ticketRequests() const {
    std::lock_guard guard(lock_);
    return ticketRequests_;
}

std::vector<tarnelsetup::EnrollmentTicket> FakeProvisioningService::createdTickets() const {
    std::lock_guard guard(lock_);
    return created_;
}

void FakeProvisioningService::failWith(Endpoint endpoint, std::exception_ptr error) {
    std::lock_guard guard(lock_);
    failures_[endpoint] = std::move(error);
}

Gate& FakeProvisioningService::gate(Endpoint endpoint) {
    return *gates_.at(endpoint);
}

int FakeProvisioningService::finished(Endpoint endpoint) const {
    std::lock_guard guard(lock_);
    const auto found = finished_.find(endpoint);
    // find, not operator[], so a const read adds no entry; an endpoint that never finished reads
    // 0.
    return found == finished_.end() ? 0 : found->second;
}

std::vector<FakeProvisioningService::Call> FakeProvisioningService::calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

int FakeProvisioningService::count(Endpoint endpoint) const {
    std::lock_guard guard(lock_);
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const Call& call) { return call.endpoint == endpoint; }));
}

void FakeProvisioningService::enter(Endpoint endpoint, const std::string& origin, const std::string& token,
                                    const std::string& argument) {
    {
        std::lock_guard guard(lock_);
        calls_.push_back({endpoint, origin, token, argument});
    }
    // The gate is passed outside the lock, so a test holding it can still stage state or read
    // calls.
    gates_.at(endpoint)->pass();
    std::exception_ptr failure;
    {
        std::lock_guard guard(lock_);
        // operator[] leaves a null entry for an endpoint that was never failed, and that null
        // reads as no failure.
        failure = failures_[endpoint];
    }
    if (failure) {
        // A thrown call still counts as finished, before the exception leaves.
        leave(endpoint);
        std::rethrow_exception(failure);
    }
}

void FakeProvisioningService::leave(Endpoint endpoint) {
    std::lock_guard guard(lock_);
    ++finished_[endpoint];
}

class FakeProvisioningClient : public ProvisioningClient {
  public:
    FakeProvisioningClient(std::shared_ptr<FakeProvisioningService> service, std::string origin,
                           std::string token)
        : service_(std::move(service)), origin_(std::move(origin)), token_(std::move(token)) {}

    template <class Answer>
    auto serve(Endpoint endpoint, const std::string& argument, Answer answer) const -> decltype(answer()) {
        service_->enter(endpoint, origin_, token_, argument);
        decltype(answer()) reply;
        {
            // The answer reads and writes the service's fields, so it runs under the service's
            // lock; the friend declaration gives the client access to them.
            std::lock_guard guard(service_->lock_);
            reply = answer();
        }
        // Reached only on the answered path; enter already counted the failing one.
        service_->leave(endpoint);
        return reply;
    }

  public:
    const std::string& origin() const override { return origin_; }
    const std::string& token() const override { return token_; }

    tarnelsetup::ProvisioningIdentity session(std::stop_token) const override {
        return serve(Endpoint::session, "", [&] { return service_->identity_; });
    }
    std::vector<tarnelsetup::TicketSummary> listTickets(std::stop_token) const override {
        return serve(Endpoint::tickets, "", [&] { return service_->tickets_; });
    }
    std::vector<tarnelsetup::SetupTarnel> listTarnels(std::stop_token) const override {
        return serve(Endpoint::tarnels, "", [&] { return service_->tarnels_; });
    }
    tarnelsetup::EnrollmentTicket createTicket(const std::string& tarnelName, std::int64_t activationHours,
                                               const std::string& requestId, bool allowReinstall,
                                               const std::optional<std::string>& tarnelId,
                                               std::stop_token) const override {
        // The request id is what the call log keeps as the argument.
        return serve(Endpoint::createTicket, requestId, [&] {
            service_->ticketRequests_.push_back(
                {tarnelName, activationHours, requestId, allowReinstall, tarnelId});
            tarnelsetup::EnrollmentTicket ticket;
            // Ids count the tickets made so far: the first is ticket_fake_1, the third
            // ticket_fake_3.
            ticket.id = "ticket_fake_" + std::to_string(service_->created_.size() + 1);
            // "pair_" and 64 hex digits, as the service's codes look.
            ticket.code = "pair_" + std::string(64, 'a');
            ticket.origin = origin_;
            ticket.expiresAt = service_->ticketExpiry_;
            ticket.allowReinstall = allowReinstall;
            // ticketName_ is optional twice. Unset keeps the typed name, set to nullopt gives a
            // ticket with no name, and set to a string overrides the typed name.
            ticket.tarnelName = service_->ticketName_.value_or(tarnelName);
            service_->created_.push_back(ticket);
            return ticket;
        });
    }
    std::optional<std::string> ticketTarget(const std::string& ticketId, std::stop_token) const override {
        return serve(Endpoint::ticketTarget, ticketId, [&]() -> std::optional<std::string> {
            const auto found = service_->targets_.find(ticketId);
            // A ticket never given a target and one given nullopt both answer nullopt.
            return found == service_->targets_.end() ? std::nullopt : found->second;
        });
    }
    bool revokeTicket(const std::string& ticketId, std::stop_token) const override {
        // Revocations return true unless failWith sets an error for the endpoint.
        return serve(Endpoint::revokeTicket, ticketId, [] { return true; });
    }
    bool revokeSession(std::stop_token) const override {
        return serve(Endpoint::revokeSession, "", [] { return true; });
    }

  private:
    std::shared_ptr<FakeProvisioningService> service_;
    std::string origin_;
    std::string token_;
};

ProvisioningClientFactory FakeProvisioningService::factory() {
    // shared_from_this requires the service to be owned by a shared_ptr, as FakePorts does; each
    // client keeps the service alive through its own copy.
    return [service = shared_from_this()](const std::string& origin,
                                          const std::string& token) -> ProvisioningClientPtr {
        return std::make_shared<FakeProvisioningClient>(service, origin, token);
    };
}

}  // namespace tarnelapp::testing
