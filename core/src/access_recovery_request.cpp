/*
 * Checks, serializes and parses an access recovery request. validate throws invalidConfiguration
 * at the first rule that fails and checks the SSH key last. toJSON fixes the key order through
 * ordered_json, and recoveryDocumentData turns that object into text. fromJSON requires every key,
 * including the nested target object, and does not call validate, so a parsed request still has to
 * be checked by the caller.
 */
#include "tarnelsetup/access_recovery_request.h"

#include <re2/re2.h>

#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/recovery_ssh_key.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

// Caps expiresAtUTC before it is parsed.
constexpr std::size_t kMaximumExpiryLength = 32;
// Together with the maximum of 172800 seconds (48 hours), this sets the window an expiry must fall
// in: more than 60 seconds after now and no more than 48 hours after it.
constexpr std::chrono::seconds kMinimumValidity{60};
constexpr std::chrono::seconds kMaximumValidity{172800};

}  // namespace

void AccessRecoveryRequest::validate(Timestamp now) const {
    using enum SetupFailure;
    // Compiled once, on first call. fullMatch requires the whole text to match, so only lowercase
    // hexadecimal passes and an uppercase UUID is refused.
    static const re2::RE2 kUUID("[a-f0-9]{8}-[a-f0-9]{4}-[a-f0-9]{4}-[a-f0-9]{4}-[a-f0-9]{12}");
    // Eight digits, "T", six digits, "Z", a dash and eight lowercase hexadecimal digits.
    static const re2::RE2 kRunIdentifier("[0-9]{8}T[0-9]{6}Z-[a-f0-9]{8}");
    static const re2::RE2 kFingerprint("[a-f0-9]{64}");
    if (schemaVersion != 1) fail(invalidConfiguration);
    if (action != "recover-access") fail(invalidConfiguration);
    if (!repairAcknowledged) fail(invalidConfiguration);
    if (!fullMatch(requestId, kUUID)) fail(invalidConfiguration);
    if (!fullMatch(target.filesystemUUID, kUUID)) fail(invalidConfiguration);
    // Replacing an unenrolled pairing is accepted only together with a payload update.
    if (replaceUnenrolledPairing && !updateTarnelPayload) fail(invalidConfiguration);
    if (!fullMatch(target.installationRunID, kRunIdentifier)) fail(invalidConfiguration);
    if (!fullMatch(target.payloadFingerprint, kFingerprint)) fail(invalidConfiguration);
    // Only a time ending in 'Z' is accepted, so an offset form such as "+02:00" fails here before
    // parsing.
    if (!expiresAtUTC.ends_with('Z') || expiresAtUTC.size() > kMaximumExpiryLength)
        fail(invalidConfiguration);
    const auto expiry = parseInternetDateTime(expiresAtUTC);
    if (!expiry) fail(invalidConfiguration);
    // Worked through: an expiry of exactly now + 60 s is refused, now + 61 s passes, now + 172800
    // s passes, and one second more is refused.
    if (*expiry <= now + kMinimumValidity) fail(invalidConfiguration);
    if (*expiry > now + kMaximumValidity) fail(invalidConfiguration);
    // Runs only after every other rule has passed.
    validateRecoverySSHKey(recoverySSHKey);
}

// Keys are written in exactly this order, and target's three keys are nested inside it.
nlohmann::ordered_json AccessRecoveryRequest::toJSON() const {
    nlohmann::ordered_json targetJSON;
    targetJSON["filesystemUUID"] = target.filesystemUUID;
    targetJSON["installationRunID"] = target.installationRunID;
    targetJSON["payloadFingerprint"] = target.payloadFingerprint;
    nlohmann::ordered_json json;
    json["schemaVersion"] = schemaVersion;
    json["action"] = action;
    json["requestId"] = requestId;
    json["expiresAtUTC"] = expiresAtUTC;
    json["repairAcknowledged"] = repairAcknowledged;
    json["target"] = std::move(targetJSON);
    json["recoverySSHKey"] = recoverySSHKey;
    json["updateTarnelPayload"] = updateTarnelPayload;
    json["replaceUnenrolledPairing"] = replaceUnenrolledPairing;
    return json;
}

AccessRecoveryRequest AccessRecoveryRequest::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    // Read before the other fields, so a missing or non-object target is reported ahead of them.
    const auto& targetJSON = object(required(value, "target"));
    // A braced initializer evaluates its arguments left to right, so missing keys are reported in
    // this order.
    return AccessRecoveryRequest{
        requiredInteger(value, "schemaVersion"),
        requiredString(value, "action"),
        requiredString(value, "requestId"),
        requiredString(value, "expiresAtUTC"),
        requiredBool(value, "repairAcknowledged"),
        Target{requiredString(targetJSON, "filesystemUUID"), requiredString(targetJSON, "installationRunID"),
               requiredString(targetJSON, "payloadFingerprint")},
        requiredString(value, "recoverySSHKey"),
        requiredBool(value, "updateTarnelPayload"),
        requiredBool(value, "replaceUnenrolledPairing"),
    };
}

std::string AccessRecoveryRequest::recoveryDocumentData() const {
    return writeJSON(toJSON());
}

}  // namespace tarnelsetup
