#include "tarnelsetup/provisioning_api.h"

#include <re2/re2.h>

#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

const std::string kEmptyObject = "{}";

// The id is joined into the path unescaped, so nothing but this shape may pass.
void checkTicketID(const std::string& ticketId) {
    static const re2::RE2 pattern("ticket_[a-zA-Z0-9_-]+");
    if (!fullMatch(ticketId, pattern)) throw ProvisioningAPIError::invalidResponse();
}

}  // namespace

ProvisioningAPI::ProvisioningAPI(std::string origin, std::string token, TransportTrust trust,
                                 std::chrono::milliseconds requestTimeout)
    : origin_(std::move(origin)),
      token_(std::move(token)),
      trust_(std::move(trust)),
      requestTimeout_(requestTimeout) {}

std::string ProvisioningAPI::exchange(std::string_view method, std::string_view path,
                                      std::optional<std::string> body, std::stop_token stop) const {
    ServiceRequest request = makeProvisioningRequest(origin_, token_, method, path, std::move(body));
    request.timeout = requestTimeout_;
    ServiceReply reply = performServiceRequest(request, trust_, kProvisioningReplyLimit, std::move(stop));
    if (auto error = provisioningReplyError(reply.status, reply.body)) throw *error;
    return std::move(reply.body);
}

ProvisioningIdentity ProvisioningAPI::session(std::stop_token stop) const {
    return send<ProvisioningIdentity>("GET", "/v1/tarnel-setup/session", std::nullopt, std::move(stop));
}

std::vector<TicketSummary> ProvisioningAPI::listTickets(std::stop_token stop) const {
    return send<TicketList>("GET", "/v1/tarnel-setup/tickets", std::nullopt, std::move(stop)).tickets;
}

std::vector<SetupTarnel> ProvisioningAPI::listTarnels(std::stop_token stop) const {
    return send<TarnelList>("GET", "/v1/tarnel-setup/tarnels", std::nullopt, std::move(stop)).tarnels;
}

EnrollmentTicket ProvisioningAPI::createTicket(const std::string& tarnelName, std::int64_t activationHours,
                                               const std::string& requestId, bool allowReinstall,
                                               const std::optional<std::string>& replacedTarnelId,
                                               std::stop_token stop) const {
    TicketRequest request{tarnelName, activationHours, requestId, std::nullopt, replacedTarnelId};
    if (allowReinstall) request.allowReinstall = true;
    return send<EnrollmentTicket>("POST", "/v1/tarnel-setup/tickets", writeJSON(request.toJSON()),
                                  std::move(stop));
}

std::optional<std::string> ProvisioningAPI::ticketTarget(const std::string& ticketId,
                                                         std::stop_token stop) const {
    checkTicketID(ticketId);
    return send<Target>("GET", "/v1/tarnel-setup/tickets/" + ticketId + "/target", std::nullopt,
                        std::move(stop))
        .tarnelId;
}

bool ProvisioningAPI::revokeTicket(const std::string& ticketId, std::stop_token stop) const {
    checkTicketID(ticketId);
    return send<OK>("POST", "/v1/tarnel-setup/tickets/" + ticketId + "/revoke", kEmptyObject, std::move(stop))
        .ok;
}

bool ProvisioningAPI::revokeSession(std::stop_token stop) const {
    return send<Revoked>("POST", "/v1/auth/tarnel-setup/revoke", kEmptyObject, std::move(stop)).revoked;
}

}  // namespace tarnelsetup
