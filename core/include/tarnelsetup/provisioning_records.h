// The records that Corvane's tarnel-setup API sends back: the member's identity in the workspace, the
// workspace's enrollment tickets and its Tarnels.
//
// Reading follows one rule: a required key must be present with the right JSON type, an optional key may be
// missing or null (then absent), unknown keys are ignored; anything else throws JSONDecodingError, and a list
// with one bad element fails as a whole. Writing leaves absent optional fields out (never null), keys sorted.
// Plain values; thread-safe as values are.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>


namespace tarnelsetup {

// What the signed-in member may do in the workspace.
struct ProvisioningIdentity {
    std::string workspaceName;
    // The ticket lifetimes, in hours, that the workspace allows.
    std::vector<std::int64_t> allowedHours;

    static ProvisioningIdentity fromJSON(const nlohmann::json& json);
    nlohmann::json toJSON() const;
};

// One enrollment ticket of the workspace.
struct TicketSummary {
    std::string id;
    std::string tarnelName;
    // In the service's own format.
    std::string expiresAt;
    // The service's state word ("pending" for a ticket not yet used).
    std::string status;
    std::optional<std::string> replacesTarnelId;

    static TicketSummary fromJSON(const nlohmann::json& json);
    nlohmann::json toJSON() const;
};

// One Tarnel of the workspace.
struct SetupTarnel {
    struct Hardware {
        std::optional<std::string> os;
        std::optional<std::string> architecture;
        std::optional<double> memoryBytes;

        static Hardware fromJSON(const nlohmann::json& json);
        nlohmann::json toJSON() const;
        // Field by field; a not-a-number memory size equals nothing.
        bool operator==(const Hardware&) const = default;
    };

    std::string id;
    std::string name;
    std::optional<std::string> ticketId;
    bool online = false;
    std::string lastSeenAt;
    std::string createdAt;
    Hardware hardware;
    std::optional<std::string> modelRuntimeState;
    bool runtimeReady = false;
    std::optional<std::string> tailscale;
    std::int64_t setupPending = 0;
    std::optional<std::string> error;

    static SetupTarnel fromJSON(const nlohmann::json& json);
    nlohmann::json toJSON() const;
    bool operator==(const SetupTarnel&) const = default;
};

}  // namespace tarnelsetup
