#include "tarnelsetup/provisioning_document.h"

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelsetup {

PreparationRequest::ProvisioningDocument PreparationRequest::provisioningDocument() const {
    ProvisioningDocument document;
    document.origin = ticket.origin;
    document.pairingCode = ticket.code;
    document.tarnelName = tarnelName;
    document.ticketID = ticket.id;
    document.pairingExpiresAt = ticket.expiresAt;
    document.wifiNetworks = wifiNetworks;
    document.developmentFixture = developmentFixture;
    document.installation = installation;
    document.connectedTestConnection = connectedTestConnection;
    document.recoverySSHKey = recoverySSHKey;
    if (ticket.allowReinstall) document.allowReinstall = true;
    return document;
}

std::string PreparationRequest::provisioningDocumentData() const {
    return writeJSON(provisioningDocument().toJSON());
}

nlohmann::json PreparationRequest::ProvisioningDocument::toJSON() const {
    nlohmann::json json{{"schemaVersion", schemaVersion},
                        {"origin", origin},
                        {"pairingCode", pairingCode},
                        {"tarnelName", tarnelName},
                        {"ticketID", ticketID},
                        {"pairingExpiresAt", pairingExpiresAt},
                        {"wifiNetworks", wifiNetworksToJSON(wifiNetworks)}};
    if (developmentFixture) json["developmentFixture"] = *developmentFixture;
    if (installation) json["installation"] = installation->toJSON();
    if (connectedTestConnection) json["connectedTestConnection"] = connectedTestConnection->toJSON();
    if (recoverySSHKey) json["recoverySSHKey"] = *recoverySSHKey;
    if (allowReinstall) json["allowReinstall"] = *allowReinstall;
    return json;
}

PreparationRequest::ProvisioningDocument PreparationRequest::ProvisioningDocument::fromJSON(
    const nlohmann::json& value) {
    using namespace json_read;
    ProvisioningDocument document;
    document.schemaVersion = requiredInteger(value, "schemaVersion");
    document.origin = requiredString(value, "origin");
    document.pairingCode = requiredString(value, "pairingCode");
    document.tarnelName = requiredString(value, "tarnelName");
    document.ticketID = requiredString(value, "ticketID");
    document.pairingExpiresAt = requiredString(value, "pairingExpiresAt");
    document.wifiNetworks = wifiNetworksFromJSON(required(value, "wifiNetworks"));
    document.developmentFixture = optionalBool(value, "developmentFixture");
    if (const auto* policy = optional(value, "installation")) {
        document.installation = InstallationPolicy::fromJSON(*policy);
    }
    if (const auto* test = optional(value, "connectedTestConnection")) {
        document.connectedTestConnection = ConnectedTestConnection::fromJSON(*test);
    }
    document.recoverySSHKey = optionalString(value, "recoverySSHKey");
    document.allowReinstall = optionalBool(value, "allowReinstall");
    return document;
}

}  // namespace tarnelsetup
