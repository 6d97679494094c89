// WiFiNetwork: one Wi-Fi network an installed Tarnel may join. A plain value; copied unchanged into the
// pairing document. The password is a secret: nothing here prints it, and the check's failure never names it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace tarnelsetup {

struct WiFiNetwork {
    std::string ssid;
    std::string password;  // passphrase, WPA3 password, or a raw WPA2 key of 64 hexadecimal digits
    bool hidden = false;
    std::int64_t priority = 0;  // -999 to 999
    std::string security;       // "wpa-psk" or "sae"

    bool operator==(const WiFiNetwork&) const = default;

    // Throws SetupError(invalidConfiguration) at the first failing rule: SSID length (1-32 UTF-8 bytes), SSID
    // without NUL/LF/CR, priority range, security kind, password without control characters, password form.
    void validate() const;

    // All five keys.
    nlohmann::json toJSON() const;
    // All five keys required with their types; unknown keys ignored. Throws JSONDecodingError.
    static WiFiNetwork fromJSON(const nlohmann::json& value);
};

// A JSON array of network objects, in list order.
nlohmann::json wifiNetworksToJSON(std::span<const WiFiNetwork> networks);
// Throws JSONDecodingError unless `value` is an array of network objects.
std::vector<WiFiNetwork> wifiNetworksFromJSON(const nlohmann::json& value);

}  // namespace tarnelsetup
