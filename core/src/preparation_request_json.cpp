// The request document: construction, reading and writing of PreparationRequest.
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/preparation_request.h"

namespace tarnelsetup {

PreparationRequest::PreparationRequest(std::string imageID, std::string inputPath, std::string outputPath,
                                       std::string tarnelName, EnrollmentTicket ticket,
                                       std::vector<WiFiNetwork> wifiNetworks, bool developmentFixture,
                                       std::optional<InstallationPolicy> installation,
                                       std::optional<ConnectedTestConnection> connectedTestConnection,
                                       std::optional<std::string> recoverySSHKey,
                                       std::optional<AccessRecoveryRequest> recovery)
    : developmentFixture(developmentFixture ? std::optional<bool>(true) : std::nullopt),
      installation(std::move(installation)),
      connectedTestConnection(std::move(connectedTestConnection)),
      recoverySSHKey(std::move(recoverySSHKey)),
      recovery(std::move(recovery)),
      imageID(std::move(imageID)),
      inputPath(std::move(inputPath)),
      outputPath(std::move(outputPath)),
      tarnelName(std::move(tarnelName)),
      ticket(std::move(ticket)),
      wifiNetworks(std::move(wifiNetworks)) {}

nlohmann::json PreparationRequest::toJSON() const {
    nlohmann::json json{{"imageID", imageID},        {"inputPath", inputPath},
                        {"outputPath", outputPath},  {"tarnelName", tarnelName},
                        {"ticket", ticket.toJSON()}, {"wifiNetworks", wifiNetworksToJSON(wifiNetworks)}};
    if (developmentFixture) json["developmentFixture"] = *developmentFixture;
    if (installation) json["installation"] = installation->toJSON();
    if (connectedTestConnection) json["connectedTestConnection"] = connectedTestConnection->toJSON();
    if (recoverySSHKey) json["recoverySSHKey"] = *recoverySSHKey;
    if (recovery) json["recovery"] = nlohmann::json(recovery->toJSON());
    return json;
}

PreparationRequest PreparationRequest::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    PreparationRequest request;
    request.developmentFixture = optionalBool(value, "developmentFixture");
    if (const auto* policy = optional(value, "installation"))
        request.installation = InstallationPolicy::fromJSON(*policy);
    if (const auto* test = optional(value, "connectedTestConnection")) {
        request.connectedTestConnection = ConnectedTestConnection::fromJSON(*test);
    }
    request.recoverySSHKey = optionalString(value, "recoverySSHKey");
    if (const auto* recovery = optional(value, "recovery"))
        request.recovery = AccessRecoveryRequest::fromJSON(*recovery);
    request.imageID = requiredString(value, "imageID");
    request.inputPath = requiredString(value, "inputPath");
    request.outputPath = requiredString(value, "outputPath");
    request.tarnelName = requiredString(value, "tarnelName");
    request.ticket = EnrollmentTicket::fromJSON(required(value, "ticket"));
    request.wifiNetworks = wifiNetworksFromJSON(required(value, "wifiNetworks"));
    return request;
}

}  // namespace tarnelsetup
