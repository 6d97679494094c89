/*
 * Tests AccessRecoveryRequest. A table applies single changes to a valid sample record and checks
 * validate at the fixed sampleNow. Another test pins the exact bytes of the recovery document. A
 * third shows that fromJSON refuses a JSON object that lacks any key, at the top level or inside
 * target, or that has a wrong type.
 */
#include "tarnelsetup/access_recovery_request.h"

#include <gtest/gtest.h>

#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/sample_records.h"

namespace tarnelsetup {
namespace {

using tarneltesting::failureOf;
using tarneltesting::sampleExpiry;
using tarneltesting::sampleNow;
using tarneltesting::sampleRecovery;

constexpr auto kInvalid = SetupFailure::invalidConfiguration;

// Each row applies one change and expects either no failure (nullopt) or invalidConfiguration.
// Ids, UUIDs, run ids and fingerprints must be lower-case, and a run id must use the exact shape
// of eight digits, T, six digits, Z, a hyphen and eight hex digits.
TEST(AccessRecoveryRequestTest, ValidateTable) {
    struct Row {
        const char* name;
        std::function<void(AccessRecoveryRequest&)> change;
        std::optional<SetupFailure> expected;
    };
    using std::chrono::seconds;
    // Expiry is bounded on both sides: now+60 fails and now+61 passes, while now+172800 (48 hours)
    // passes and one second more fails. The text is also limited by length, so 32 characters with
    // eleven fraction digits pass and 33 fail. A +00:00 offset is refused even though it names
    // UTC.
    const std::vector<Row> rows{
        {"sample", [](auto&) {}, std::nullopt},
        {"schema 2", [](auto& r) { r.schemaVersion = 2; }, kInvalid},
        {"other action", [](auto& r) { r.action = "recover"; }, kInvalid},
        {"not acknowledged", [](auto& r) { r.repairAcknowledged = false; }, kInvalid},
        {"request id upper case", [](auto& r) { r.requestId = "0F8FAD5B-D9CB-469F-A165-70867728950E"; },
         kInvalid},
        {"request id without hyphens", [](auto& r) { r.requestId = "0f8fad5bd9cb469fa16570867728950e"; },
         kInvalid},
        {"request id in braces", [](auto& r) { r.requestId = "{0f8fad5b-d9cb-469f-a165-70867728950e}"; },
         kInvalid},
        {"uuid upper case", [](auto& r) { r.target.filesystemUUID = "7C9E6679-7425-40DE-944B-E07FC1F90AE7"; },
         kInvalid},
        {"uuid trailing newline", [](auto& r) { r.target.filesystemUUID += "\n"; }, kInvalid},
        {"replace without update", [](auto& r) { r.replaceUnenrolledPairing = true; }, kInvalid},
        {"replace with update",
         [](auto& r) {
             // Setting replaceUnenrolledPairing alone is refused. This row shows it is accepted
             // only together with updateTarnelPayload.
             r.replaceUnenrolledPairing = true;
             r.updateTarnelPayload = true;
         },
         std::nullopt},
        {"update alone", [](auto& r) { r.updateTarnelPayload = true; }, std::nullopt},
        {"run id upper-case hex", [](auto& r) { r.target.installationRunID = "20250601T110000Z-0A1B2C3D"; },
         kInvalid},
        {"run id without Z", [](auto& r) { r.target.installationRunID = "20250601T110000-0a1b2c3d"; },
         kInvalid},
        {"run id seven digits", [](auto& r) { r.target.installationRunID = "2025060T110000Z-0a1b2c3d"; },
         kInvalid},
        {"fingerprint upper case", [](auto& r) { r.target.payloadFingerprint = std::string(64, 'B'); },
         kInvalid},
        {"fingerprint 63 digits", [](auto& r) { r.target.payloadFingerprint = std::string(63, 'b'); },
         kInvalid},
        {"expiry with zero offset", [](auto& r) { r.expiresAtUTC = "2025-06-01T13:00:00+00:00"; }, kInvalid},
        {"expiry of 33 characters", [](auto& r) { r.expiresAtUTC = "2025-06-01T13:00:00.000000000000Z"; },
         kInvalid},
        {"expiry of 32 characters", [](auto& r) { r.expiresAtUTC = "2025-06-01T13:00:00.00000000000Z"; },
         std::nullopt},
        {"expiry unreadable", [](auto& r) { r.expiresAtUTC = "soon Z"; }, kInvalid},
        {"expiry now+60", [](auto& r) { r.expiresAtUTC = sampleExpiry(seconds(60)); }, kInvalid},
        {"expiry now+61", [](auto& r) { r.expiresAtUTC = sampleExpiry(seconds(61)); }, std::nullopt},
        {"expiry now+172800", [](auto& r) { r.expiresAtUTC = sampleExpiry(seconds(172800)); }, std::nullopt},
        {"expiry now+172801", [](auto& r) { r.expiresAtUTC = sampleExpiry(seconds(172801)); }, kInvalid},
        {"key with comment", [](auto& r) { r.recoverySSHKey += " owner@studio"; }, std::nullopt},
        {"key of another type", [](auto& r) { r.recoverySSHKey = "ssh-rsa AAAA"; }, kInvalid},
    };
    for (const auto& row : rows) {
        AccessRecoveryRequest recovery = sampleRecovery();
        row.change(recovery);
        // failureOf's result is compared with an optional SetupFailure, so nullopt rows assert
        // that validate raised nothing. Each row gets a fresh sample, so changes never carry over
        // between rows.
        EXPECT_EQ(failureOf([&] { recovery.validate(sampleNow()); }), row.expected) << row.name;
    }
}

TEST(AccessRecoveryRequestTest, DocumentKeepsDeclarationOrder) {
    const auto recovery = sampleRecovery();
    // The expected text fixes key order and has no spaces. target is nested after
    // repairAcknowledged, and the two flags come last. This order is not alphabetical, so any
    // change to the serialization order breaks the test.
    const std::string expected =
        "{\"schemaVersion\":1,\"action\":\"recover-access\",\"requestId\":\"0f8fad5b-d9cb-469f-a165-"
        "70867728950e\","
        "\"expiresAtUTC\":\"2025-06-01T13:00:00Z\",\"repairAcknowledged\":true,\"target\":{"
        "\"filesystemUUID\":"
        "\"7c9e6679-7425-40de-944b-e07fc1f90ae7\",\"installationRunID\":\"20250601T110000Z-0a1b2c3d\","
        "\"payloadFingerprint\":\"" +
        std::string(64, 'b') + "\"},\"recoverySSHKey\":\"" + tarneltesting::sampleRecoveryKey() +
        "\",\"updateTarnelPayload\":false,\"replaceUnenrolledPairing\":false}";
    EXPECT_EQ(recovery.recoveryDocumentData(), expected);
}

TEST(AccessRecoveryRequestTest, JSONNeedsEveryKey) {
    const auto recovery = sampleRecovery();
    const nlohmann::json json = recovery.toJSON();
    // The round trip runs first, so the removals below start from a document that fromJSON is
    // known to accept.
    EXPECT_EQ(AccessRecoveryRequest::fromJSON(json), recovery);
    for (const auto& [key, value] : json.items()) {
        auto missing = json;
        missing.erase(key);
        EXPECT_THROW(AccessRecoveryRequest::fromJSON(missing), JSONDecodingError) << key;
    }
    // target's members are checked one by one, because erasing target as a whole would only show
    // that the top-level key is required.
    for (const auto& [key, value] : json["target"].items()) {
        auto missing = json;
        missing["target"].erase(key);
        EXPECT_THROW(AccessRecoveryRequest::fromJSON(missing), JSONDecodingError) << key;
    }
    auto wrongType = json;
    // The text "true" is refused for a boolean member, so fromJSON does not convert text to
    // booleans.
    wrongType["updateTarnelPayload"] = "true";
    EXPECT_THROW(AccessRecoveryRequest::fromJSON(wrongType), JSONDecodingError);
}

}  // namespace
}  // namespace tarnelsetup
