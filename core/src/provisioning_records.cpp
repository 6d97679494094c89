#include "tarnelsetup/provisioning_records.h"

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {
namespace {

using namespace json_read;

template <class T>
void putOptional(nlohmann::json& out, const char* key, const std::optional<T>& value) {
    if (value) out[key] = *value;
}

}  // namespace

ProvisioningIdentity ProvisioningIdentity::fromJSON(const nlohmann::json& json) {
    ProvisioningIdentity identity;
    identity.workspaceName = requiredString(json, "workspaceName");
    const auto& hours = required(json, "allowedHours");
    if (!hours.is_array()) throw JSONDecodingError("wrong type for key allowedHours");
    for (const auto& hour : hours) identity.allowedHours.push_back(integer(hour, "allowedHours"));
    return identity;
}

nlohmann::json ProvisioningIdentity::toJSON() const {
    return {{"workspaceName", workspaceName}, {"allowedHours", allowedHours}};
}

TicketSummary TicketSummary::fromJSON(const nlohmann::json& json) {
    TicketSummary ticket;
    ticket.id = requiredString(json, "id");
    ticket.tarnelName = requiredString(json, "tarnelName");
    ticket.expiresAt = requiredString(json, "expiresAt");
    ticket.status = requiredString(json, "status");
    ticket.replacesTarnelId = optionalString(json, "replacesTarnelId");
    return ticket;
}

nlohmann::json TicketSummary::toJSON() const {
    nlohmann::json out{{"id", id}, {"tarnelName", tarnelName}, {"expiresAt", expiresAt}, {"status", status}};
    putOptional(out, "replacesTarnelId", replacesTarnelId);
    return out;
}

SetupTarnel::Hardware SetupTarnel::Hardware::fromJSON(const nlohmann::json& json) {
    Hardware hardware;
    hardware.os = optionalString(json, "os");
    hardware.architecture = optionalString(json, "architecture");
    hardware.memoryBytes = optionalNumber(json, "memoryBytes");
    return hardware;
}

nlohmann::json SetupTarnel::Hardware::toJSON() const {
    nlohmann::json out = nlohmann::json::object();
    putOptional(out, "os", os);
    putOptional(out, "architecture", architecture);
    putOptional(out, "memoryBytes", memoryBytes);
    return out;
}

SetupTarnel SetupTarnel::fromJSON(const nlohmann::json& json) {
    SetupTarnel tarnel;
    tarnel.id = requiredString(json, "id");
    tarnel.name = requiredString(json, "name");
    tarnel.ticketId = optionalString(json, "ticketId");
    tarnel.online = requiredBool(json, "online");
    tarnel.lastSeenAt = requiredString(json, "lastSeenAt");
    tarnel.createdAt = requiredString(json, "createdAt");
    tarnel.hardware = Hardware::fromJSON(required(json, "hardware"));
    tarnel.modelRuntimeState = optionalString(json, "modelRuntimeState");
    tarnel.runtimeReady = requiredBool(json, "runtimeReady");
    tarnel.tailscale = optionalString(json, "tailscale");
    tarnel.setupPending = requiredInteger(json, "setupPending");
    tarnel.error = optionalString(json, "error");
    return tarnel;
}

nlohmann::json SetupTarnel::toJSON() const {
    nlohmann::json out{{"id", id},
                       {"name", name},
                       {"online", online},
                       {"lastSeenAt", lastSeenAt},
                       {"createdAt", createdAt},
                       {"hardware", hardware.toJSON()},
                       {"runtimeReady", runtimeReady},
                       {"setupPending", setupPending}};
    putOptional(out, "ticketId", ticketId);
    putOptional(out, "modelRuntimeState", modelRuntimeState);
    putOptional(out, "tailscale", tailscale);
    putOptional(out, "error", error);
    return out;
}

}  // namespace tarnelsetup
