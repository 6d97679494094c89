// AccessRecoveryRequest: asks for a recovery image that repairs the owner's access to an installed Tarnel and
// keeps its data. A plain value; valid for at most 48 hours. Every failure of its check is
// invalidConfiguration, an unusable expiry included.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "tarnelsetup/clock.h"

namespace tarnelsetup {

struct AccessRecoveryRequest {
    struct Target {
        std::string filesystemUUID;      // lower case with hyphens
        std::string installationRunID;   // "YYYYMMDDTHHMMSSZ-" and eight lower-case hexadecimal digits
        std::string payloadFingerprint;  // 64 lower-case hexadecimal digits

        bool operator==(const Target&) const = default;
    };

    std::int64_t schemaVersion = 1;
    std::string action;        // "recover-access"
    std::string requestId;     // lower-case UUID with hyphens
    std::string expiresAtUTC;  // internet date-time ending in "Z"
    bool repairAcknowledged = false;
    Target target;
    std::string recoverySSHKey;  // one "ssh-ed25519" OpenSSH public key line
    bool updateTarnelPayload = false;
    bool replaceUnenrolledPairing = false;  // only together with updateTarnelPayload

    bool operator==(const AccessRecoveryRequest&) const = default;

    // Throws SetupError(invalidConfiguration) at the first failing rule, in a fixed order: schema, action,
    // acknowledgement, identifiers, flags, run identifier, fingerprint, expiry form, expiry window
    // (now+60 s exclusive to now+48 h inclusive), recovery key.
    void validate(Timestamp now) const;

    // Every key, in declaration order; this is the form of "recovery.json".
    nlohmann::ordered_json toJSON() const;
    // All nine keys and the three target keys required with their types. Throws JSONDecodingError.
    static AccessRecoveryRequest fromJSON(const nlohmann::json& value);

    // The bytes of "recovery.json": toJSON() through the project writer, compact, no trailing newline.
    std::string recoveryDocumentData() const;
};

}  // namespace tarnelsetup
