/*
 * Checks, writes and reads WiFi network records. validate calls fail with invalidConfiguration on
 * the first rule broken: SSID length and characters, a priority of -999 to 999, one of two
 * security modes, and a password shaped for that mode. toJSON writes the five members under fixed
 * keys, and fromJSON requires each of those keys. The list helpers apply the same form to a span
 * of networks and to a 'networks' member.
 */
#include "tarnelsetup/wifi_network.h"

#include <algorithm>

#include "record_checks.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"
#include "uri_characters.h"

namespace tarnelsetup {
namespace {

// These are the only two security values validate accepts; any other string, including a different
// case, is refused.
constexpr std::string_view kWPAPersonal = "wpa-psk";
constexpr std::string_view kWPA3Personal = "sae";

// A raw key is exactly 64 hex digits: 64 'a' characters pass, while 63 digits or a single 'g'
// fail.
bool isRawKey(std::string_view password) {
    return password.size() == 64 && std::all_of(password.begin(), password.end(), uri_characters::isHex);
}

// Takes 8 to 63 bytes. The cast to unsigned char makes bytes 0x80 to 0xff count as above 0x7e
// instead of as negative. Control characters are not checked here because validate refuses them
// before this runs.
bool isPrintableASCIIPassphrase(std::string_view password) {
    return password.size() >= 8 && password.size() <= 63 &&
           std::none_of(password.begin(), password.end(),
                        [](char c) { return static_cast<unsigned char>(c) > 0x7e; });
}

}  // namespace

void WiFiNetwork::validate() const {
    using enum SetupFailure;
    // The limit counts bytes, not characters, so 11 three-byte UTF-8 characters (33 bytes) already
    // fail.
    if (ssid.empty() || ssid.size() > 32) fail(invalidConfiguration);
    // The explicit length 3 keeps the NUL in the search set; the literal alone would end at the
    // zero byte.
    if (!isValidUTF8(ssid) || ssid.find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos) {
        fail(invalidConfiguration);
    }
    if (priority < -999 || priority > 999) fail(invalidConfiguration);
    if (security != kWPAPersonal && security != kWPA3Personal) fail(invalidConfiguration);
    if (!record_checks::hasNoControlCharacters(password, record_checks::DeleteCharacter::refused)) {
        fail(invalidConfiguration);
    }
    // wpa-psk takes either a raw 64-hex key or an 8 to 63 byte passphrase. sae takes any 1 to 63
    // byte password, with no lower bound of 8.
    if (security == kWPAPersonal) {
        if (!isRawKey(password) && !isPrintableASCIIPassphrase(password)) fail(invalidConfiguration);
    } else if (password.empty() || password.size() > 63) {
        fail(invalidConfiguration);
    }
}

nlohmann::json WiFiNetwork::toJSON() const {
    return nlohmann::json{{"ssid", ssid},
                          {"password", password},
                          {"hidden", hidden},
                          {"priority", priority},
                          {"security", security}};
}

// The braced arguments are positional, so reordering these reads or the struct's members changes
// which value lands where.
WiFiNetwork WiFiNetwork::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    return WiFiNetwork{requiredString(value, "ssid"), requiredString(value, "password"),
                       requiredBool(value, "hidden"), requiredInteger(value, "priority"),
                       requiredString(value, "security")};
}

nlohmann::json wifiNetworksToJSON(std::span<const WiFiNetwork> networks) {
    return arrayJSON(networks);
}

std::vector<WiFiNetwork> wifiNetworksFromJSON(const nlohmann::json& value) {
    return json_read::arrayOf<WiFiNetwork>(value, "networks");
}

}  // namespace tarnelsetup
