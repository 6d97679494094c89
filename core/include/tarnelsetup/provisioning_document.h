// PreparationRequest::ProvisioningDocument: the private pairing document "pairing.json" that the installed
// Tarnel reads. It holds the pairing code and the Wi-Fi passwords; it is written only to the installer's FAT
// partition, never to events, results or logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/connected_test_connection.h"
#include "tarnelsetup/installation_policy.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/wifi_network.h"

namespace tarnelsetup {

struct PreparationRequest::ProvisioningDocument {
    static constexpr std::int64_t kSchemaVersion = 2;
    // The largest pairing document a USB carries; the writers refuse anything larger.
    static constexpr std::size_t kMaximumSize = 8192;

    std::int64_t schemaVersion = kSchemaVersion;
    std::string origin;
    std::string pairingCode;
    std::string tarnelName;
    std::string ticketID;
    std::string pairingExpiresAt;
    std::vector<WiFiNetwork> wifiNetworks;
    std::optional<bool> developmentFixture;
    std::optional<InstallationPolicy> installation;
    std::optional<ConnectedTestConnection> connectedTestConnection;
    std::optional<std::string> recoverySSHKey;
    std::optional<bool> allowReinstall;  // true or no value

    // Members 1-7 always ("wifiNetworks" as an empty array when there are none), the optional ones only with
    // a value. Sorted keys, as the document is written.
    nlohmann::json toJSON() const;
    // Members 1-7 required, the others optional. Throws JSONDecodingError.
    static ProvisioningDocument fromJSON(const nlohmann::json& value);
};

}  // namespace tarnelsetup
