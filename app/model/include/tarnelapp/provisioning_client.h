// ProvisioningClient: the client of Corvane's tarnel-setup API for one origin and bearer token, and the
// factory the model builds one with. The production one is the core's ProvisioningAPI.
//
// Every request blocks: call it from pool work only. One client may serve several requests at once. A stop
// requested through a call's token ends its transfer. Failures: tarnelsetup::ProvisioningAPIError for what
// the service answered, tarnelsetup::TransferError (or another error) unchanged when no reply arrived.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "tarnelsetup/enrollment_ticket.h"
#include "tarnelsetup/provisioning_records.h"

namespace tarnelapp {

class ProvisioningClient {
  public:
    virtual ~ProvisioningClient() = default;
    virtual const std::string& origin() const = 0;
    virtual const std::string& token() const = 0;

    virtual tarnelsetup::ProvisioningIdentity session(std::stop_token stop) const = 0;
    virtual std::vector<tarnelsetup::TicketSummary> listTickets(std::stop_token stop) const = 0;
    virtual std::vector<tarnelsetup::SetupTarnel> listTarnels(std::stop_token stop) const = 0;
    virtual tarnelsetup::EnrollmentTicket createTicket(const std::string& tarnelName,
                                                       std::int64_t activationHours,
                                                       const std::string& requestId, bool allowReinstall,
                                                       const std::optional<std::string>& tarnelId,
                                                       std::stop_token stop) const = 0;
    virtual std::optional<std::string> ticketTarget(const std::string& ticketId,
                                                    std::stop_token stop) const = 0;
    virtual bool revokeTicket(const std::string& ticketId, std::stop_token stop) const = 0;
    virtual bool revokeSession(std::stop_token stop) const = 0;
};

using ProvisioningClientPtr = std::shared_ptr<const ProvisioningClient>;

// (origin, bearer token) -> client. Builds without checking or sending anything.
using ProvisioningClientFactory =
    std::function<ProvisioningClientPtr(const std::string& origin, const std::string& token)>;

}  // namespace tarnelapp
