#include "tarnelsetup/provisioning_api.h"

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {

using namespace json_read;

nlohmann::ordered_json ProvisioningAPI::TicketRequest::toJSON() const {
    nlohmann::ordered_json out;
    out["tarnelName"] = tarnelName;
    out["activationHours"] = activationHours;
    out["requestId"] = requestId;
    if (allowReinstall) out["allowReinstall"] = *allowReinstall;
    if (tarnelId) out["tarnelId"] = *tarnelId;
    return out;
}

ProvisioningAPI::TicketList ProvisioningAPI::TicketList::fromJSON(const nlohmann::json& json) {
    return {arrayOf<TicketSummary>(required(json, "tickets"), "tickets")};
}

ProvisioningAPI::TarnelList ProvisioningAPI::TarnelList::fromJSON(const nlohmann::json& json) {
    return {arrayOf<SetupTarnel>(required(json, "tarnels"), "tarnels")};
}

ProvisioningAPI::Target ProvisioningAPI::Target::fromJSON(const nlohmann::json& json) {
    return {optionalString(json, "tarnelId")};
}

ProvisioningAPI::OK ProvisioningAPI::OK::fromJSON(const nlohmann::json& json) {
    return {requiredBool(json, "ok")};
}

ProvisioningAPI::Revoked ProvisioningAPI::Revoked::fromJSON(const nlohmann::json& json) {
    return {requiredBool(json, "revoked")};
}

}  // namespace tarnelsetup
