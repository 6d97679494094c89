// ProvisioningAPI: the client of Corvane's tarnel-setup API (session identity, tickets, Tarnels, ticket
// target, revocations), authorised by the signed-in member's bearer token.
//
// Guarantees: the token goes only to the verified https origin, in the Authorization header, and nowhere
// else; the origin is checked on every call before anything is sent (invalidResponse); no redirect is
// followed; each call makes its own fresh transfer and keeps nothing afterwards (no cookies, credentials or
// connections); a reply is read only up to 131072 bytes, a longer one is stopped while it arrives
// (invalidResponse).
//
// Threads: a value that is immutable during a call; calls block their thread and may run at the same time
// from many threads on one client. Cancellation: a stop requested through a call's stop token ends its
// transfer (TransferError). Failures: ProvisioningAPIError for what the service answered; TransferError,
// unchanged, when no reply arrived (no connection, name not resolved, TLS refused, time-out, stopped);
// JSONEncodingError when a ticket request has no JSON form (nothing sent).
#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/enrollment_ticket.h"
#include "tarnelsetup/provisioning_exchange.h"
#include "tarnelsetup/provisioning_records.h"
#include "tarnelsetup/service_request.h"

namespace tarnelsetup {

class ProvisioningAPI {
public:
    // The body of the create-ticket request, written in this key order; absent options are left out.
    struct TicketRequest {
        std::string tarnelName;
        std::int64_t activationHours = 0;
        std::string requestId;
        std::optional<bool> allowReinstall;
        std::optional<std::string> tarnelId;

        nlohmann::ordered_json toJSON() const;
    };

    // Reply wrappers.
    struct TicketList {
        std::vector<TicketSummary> tickets;
        static TicketList fromJSON(const nlohmann::json& json);
    };
    struct TarnelList {
        std::vector<SetupTarnel> tarnels;
        static TarnelList fromJSON(const nlohmann::json& json);
    };
    struct Target {
        std::optional<std::string> tarnelId;
        static Target fromJSON(const nlohmann::json& json);
    };
    struct OK {
        bool ok = false;
        static OK fromJSON(const nlohmann::json& json);
    };
    struct Revoked {
        bool revoked = false;
        static Revoked fromJSON(const nlohmann::json& json);
    };

    // Stores the values and checks nothing. `trust` is how a test points the client at a local service with
    // its own CA; `requestTimeout` bounds each whole call.
    ProvisioningAPI(std::string origin, std::string token, TransportTrust trust = {},
                    std::chrono::milliseconds requestTimeout = kProvisioningRequestTimeout);

    const std::string& origin() const { return origin_; }
    const std::string& token() const { return token_; }

    // One exchange: the request for `method` and `path` (absolute, from "/") with an optional JSON body, and
    // the reply read as T through T::fromJSON.
    template <class T>
    T send(std::string_view method, std::string_view path, std::optional<std::string> body = std::nullopt,
           std::stop_token stop = {}) const {
        return decodeProvisioningReply<T>(exchange(method, path, std::move(body), std::move(stop)));
    }

    ProvisioningIdentity session(std::stop_token stop = {}) const;
    std::vector<TicketSummary> listTickets(std::stop_token stop = {}) const;
    std::vector<SetupTarnel> listTarnels(std::stop_token stop = {}) const;
    // A new enrollment ticket. `allowReinstall` is sent only when true; `replacedTarnelId` only when given.
    // The arguments are the service's to judge; nothing is checked here.
    EnrollmentTicket createTicket(const std::string& tarnelName, std::int64_t activationHours,
                                  const std::string& requestId, bool allowReinstall,
                                  const std::optional<std::string>& replacedTarnelId,
                                  std::stop_token stop = {}) const;
    // The Tarnel that the ticket's installer replaces, if any. `ticketId` must be "ticket_" followed by
    // letters, digits, "_" and "-" (else invalidResponse, nothing sent).
    std::optional<std::string> ticketTarget(const std::string& ticketId, std::stop_token stop = {}) const;
    // The service's "ok" flag; a false flag is returned, not thrown. Same ticket id rule as ticketTarget.
    bool revokeTicket(const std::string& ticketId, std::stop_token stop = {}) const;
    // The service's "revoked" flag, returned as it is.
    bool revokeSession(std::stop_token stop = {}) const;

private:
    // The body of a success reply; throws for everything else.
    std::string exchange(std::string_view method, std::string_view path, std::optional<std::string> body,
                         std::stop_token stop) const;

    std::string origin_;
    std::string token_;
    TransportTrust trust_;
    std::chrono::milliseconds requestTimeout_;
};

}  // namespace tarnelsetup
