/*
 * Tests the installation policy rules and the JSON form of the policy and of the connected-test
 * connection settings.
 */
#include "tarnelsetup/installation_policy.h"

#include <gtest/gtest.h>

#include "tarnelsetup/connected_test_connection.h"
#include "tarnelsetup/json_reading.h"
#include "tarneltesting/failures.h"

namespace tarnelsetup {
namespace {

using tarneltesting::failureOf;

constexpr auto kInvalid = SetupFailure::invalidConfiguration;

TEST(InstallationPolicyTest, ValidateTable) {
    struct Row {
        const char* name;
        InstallationPolicy policy;
        std::optional<SetupFailure> expected;
    };
    // Fields are mode, erase acknowledgement and repeat on installer boot. Automatic mode needs
    // the erase acknowledged and allows either repeat value; confirm-on-device needs both flags
    // false. The mode must match exactly, in lower case.
    const std::vector<Row> rows{
        {"automatic acknowledged", {"automatic-single-disk", true, false}, std::nullopt},
        {"automatic acknowledged repeat", {"automatic-single-disk", true, true}, std::nullopt},
        {"automatic unacknowledged", {"automatic-single-disk", false, false}, kInvalid},
        {"automatic unacknowledged repeat", {"automatic-single-disk", false, true}, kInvalid},
        {"confirm plain", {"confirm-on-device", false, false}, std::nullopt},
        {"confirm acknowledged", {"confirm-on-device", true, false}, kInvalid},
        {"confirm repeat", {"confirm-on-device", false, true}, kInvalid},
        {"mode upper case", {"Automatic-Single-Disk", true, false}, kInvalid},
        {"mode empty", {"", false, false}, kInvalid},
    };
    for (const auto& row : rows) {
        // failureOf yields the SetupFailure thrown by validate, or nullopt when it returns
        // normally.
        EXPECT_EQ(failureOf([&] { row.policy.validate(); }), row.expected) << row.name;
    }
}

TEST(InstallationPolicyTest, JSONLeavesOutAFalseRepeat) {
    const InstallationPolicy once{"confirm-on-device", false, false};
    // A false repeat is left out of the JSON, and reading accepts its absence as false.
    const auto json = once.toJSON();
    EXPECT_EQ(json, (nlohmann::json{{"mode", "confirm-on-device"}, {"eraseAcknowledged", false}}));
    const auto read = InstallationPolicy::fromJSON(json);
    EXPECT_EQ(read, once);
    EXPECT_NO_THROW(read.validate());

    const InstallationPolicy repeat{"automatic-single-disk", true, true};
    EXPECT_EQ(repeat.toJSON()["repeatOnInstallerBoot"], true);
    EXPECT_EQ(InstallationPolicy::fromJSON(repeat.toJSON()), repeat);

    auto nullRepeat = json;
    // An explicit null for repeat is still a decoding error, as is a missing eraseAcknowledged.
    nullRepeat["repeatOnInstallerBoot"] = nullptr;
    EXPECT_THROW(InstallationPolicy::fromJSON(nullRepeat), JSONDecodingError);
    auto noAcknowledgement = json;
    noAcknowledgement.erase("eraseAcknowledged");
    EXPECT_THROW(InstallationPolicy::fromJSON(noAcknowledgement), JSONDecodingError);
}

TEST(ConnectedTestConnectionTest, JSONNeedsBothKeys) {
    const ConnectedTestConnection connection{"https://10.0.0.2:8443", "-----BEGIN CERTIFICATE-----\n"};
    EXPECT_EQ(ConnectedTestConnection::fromJSON(connection.toJSON()), connection);
    auto missing = connection.toJSON();
    // caPEM must be present for decoding to succeed.
    missing.erase("caPEM");
    EXPECT_THROW(ConnectedTestConnection::fromJSON(missing), JSONDecodingError);
}

}  // namespace
}  // namespace tarnelsetup
