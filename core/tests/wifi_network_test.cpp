/*
 * Tests WiFiNetwork: a table of networks checked against the SetupFailure their validate() gives
 * or none, and a JSON round trip. The JSON test also checks how fromJSON treats missing, null,
 * mistyped and extra keys. The rows are built with the local `network` helper, whose defaults
 * leave only the field under test unusual.
 */
#include "tarnelsetup/wifi_network.h"

#include <gtest/gtest.h>

#include "tarnelsetup/json_reading.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/sample_records.h"

namespace tarnelsetup {
namespace {

using tarneltesting::failureOf;
using tarneltesting::sampleNetwork;

constexpr auto kInvalid = SetupFailure::invalidConfiguration;

// The helper takes ssid, password, security, priority, hidden, but the aggregate is filled as
// ssid, password, hidden, priority, security.
WiFiNetwork network(std::string ssid, std::string password, std::string security = "wpa-psk",
                    std::int64_t priority = 0, bool hidden = false) {
    return WiFiNetwork{std::move(ssid), std::move(password), hidden, priority, std::move(security)};
}

TEST(WiFiNetworkTest, ValidateTable) {
    struct Row {
        const char* name;
        WiFiNetwork network;
        std::optional<SetupFailure> expected;
    };
    // Exactly 64 hexadecimal digits in mixed case: a pre-shared key form that wpa-psk accepts and
    // sae rejects.
    const std::string hex64 = "0123456789abcdefABCDEF0123456789abcdef0123456789ABCDEF0123456789";
    const std::string threeByte = "\u20ac";  // euro sign, three UTF-8 bytes
    std::string elevenEuros;
    // Eleven euro signs are 11 characters but 33 bytes, one over the 32-byte limit. substr(3)
    // drops one character and leaves 30 bytes, which passes.
    for (int i = 0; i < 11; ++i) elevenEuros += threeByte;
    // Rules the rows pin down: the SSID is 1 to 32 bytes of UTF-8 with tab allowed but not LF, CR
    // or NUL. Priority runs -999 to 999. Security is lower-case "wpa-psk" or "sae". wpa-psk needs
    // 8 to 63 printable ASCII characters or 64 hex digits. sae takes 1 to 63 bytes, non-ASCII
    // allowed, but rejects tab, LF and DEL while accepting the C1 control U+0085. hidden affects
    // nothing.
    const std::vector<Row> rows{
        {"sample", sampleNetwork(), std::nullopt},
        {"32-byte ssid", network(std::string(32, 's'), "password1"), std::nullopt},
        {"33-byte ssid", network(std::string(33, 's'), "password1"), kInvalid},
        {"eleven 3-byte characters", network(elevenEuros, "password1"), kInvalid},
        {"ten 3-byte characters", network(elevenEuros.substr(3), "password1"), std::nullopt},
        {"empty ssid", network("", "password1"), kInvalid},
        {"ssid with tab", network("a\tb", "password1"), std::nullopt},
        {"ssid with line feed", network("a\nb", "password1"), kInvalid},
        {"ssid with carriage return", network("a\rb", "password1"), kInvalid},
        {"ssid with NUL", network(std::string("a\0b", 3), "password1"), kInvalid},
        {"ssid not UTF-8", network("a\xff", "password1"), kInvalid},
        {"priority -999", network("n", "password1", "wpa-psk", -999), std::nullopt},
        {"priority 999", network("n", "password1", "wpa-psk", 999), std::nullopt},
        {"priority -1000", network("n", "password1", "wpa-psk", -1000), kInvalid},
        {"priority 1000", network("n", "password1", "wpa-psk", 1000), kInvalid},
        {"security upper case", network("n", "password1", "WPA-PSK"), kInvalid},
        {"security wpa2", network("n", "password1", "wpa2"), kInvalid},
        {"security empty", network("n", "password1", ""), kInvalid},
        {"psk 7 characters", network("n", "1234567"), kInvalid},
        {"psk 8 characters", network("n", "12345678"), std::nullopt},
        {"psk 63 characters", network("n", std::string(63, '~')), std::nullopt},
        {"psk 64 printable non-hex", network("n", std::string(63, 'a') + "g"), kInvalid},
        {"psk 64 hex mixed case", network("n", hex64), std::nullopt},
        {"psk 64 hex upper", network("n", std::string(64, 'F')), std::nullopt},
        {"psk 65 hex", network("n", hex64 + "0"), kInvalid},
        {"psk with accented letter", network("n", "caf\u00e9abcd"), kInvalid},
        {"sae with accented letter", network("n", "caf\u00e9abcd", "sae"), std::nullopt},
        {"sae empty", network("n", "", "sae"), kInvalid},
        {"sae one character", network("n", "x", "sae"), std::nullopt},
        {"sae 63 bytes", network("n", std::string(63, 'x'), "sae"), std::nullopt},
        {"sae 64 hex bytes", network("n", hex64, "sae"), kInvalid},
        {"psk with tab", network("n", "pass\tword"), kInvalid},
        {"sae with tab", network("n", "pass\tword", "sae"), kInvalid},
        {"sae with line feed", network("n", "pass\nword", "sae"), kInvalid},
        {"psk with DEL", network("n", "pass\x7fword"), kInvalid},
        {"sae with DEL", network("n", "pass\x7fword", "sae"), kInvalid},
        {"sae with C1 control", network("n", "pass\u0085word", "sae"), std::nullopt},
        {"hidden changes nothing", network("n", "password1", "wpa-psk", 0, true), std::nullopt},
        {"hidden with bad priority", network("n", "password1", "wpa-psk", 1000, true), kInvalid},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(failureOf([&] { row.network.validate(); }), row.expected) << row.name;
    }
}

TEST(WiFiNetworkTest, JSONRoundTripAndRequiredKeys) {
    // Every field differs from the helper defaults, and the SSID and password hold a non-ASCII
    // letter, a slash and a quote, so the round trip exercises escaping.
    const WiFiNetwork original = network("Caf\u00e9/5G", "pass\"word", "sae", -5, true);
    const auto json = original.toJSON();
    EXPECT_EQ(json.size(), 5u);
    EXPECT_EQ(WiFiNetwork::fromJSON(json), original);

    // Each of the five keys is tried both absent and null, and each must throw JSONDecodingError.
    for (const char* key : {"ssid", "password", "hidden", "priority", "security"}) {
        auto missing = json;
        missing.erase(key);
        EXPECT_THROW(WiFiNetwork::fromJSON(missing), JSONDecodingError) << key;
        auto null = json;
        null[key] = nullptr;
        EXPECT_THROW(WiFiNetwork::fromJSON(null), JSONDecodingError) << key;
    }
    auto wrongType = json;
    // A number written as a string is not coerced.
    wrongType["priority"] = "5";
    EXPECT_THROW(WiFiNetwork::fromJSON(wrongType), JSONDecodingError);
    auto extra = json;
    // An unknown key is ignored rather than rejected.
    extra["band"] = "5GHz";
    EXPECT_EQ(WiFiNetwork::fromJSON(extra), original);
}

}  // namespace
}  // namespace tarnelsetup
