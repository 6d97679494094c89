// PreparationRequest: the whole input of one preparation, and its checks.
//
// A plain value with a fixed JSON form (the request document). validate() runs every rule in a fixed order
// and stops at the first failure, so the same bad input always reports the same SetupFailure; the ticket
// comes last. The checks read the request (and, for the two paths, the file system's symbolic links) and
// change nothing. The request holds secrets (ticket code, Wi-Fi passwords): nothing here prints them.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/access_recovery_request.h"
#include "tarnelsetup/clock.h"
#include "tarnelsetup/connected_test_connection.h"
#include "tarnelsetup/enrollment_ticket.h"
#include "tarnelsetup/installation_policy.h"
#include "tarnelsetup/recovery_ssh_key.h"
#include "tarnelsetup/wifi_network.h"

namespace tarnelsetup {

struct PreparationRequest {
    struct ProvisioningDocument;  // provisioning_document.h

    std::optional<bool> developmentFixture;  // kept as read; validation refuses true
    std::optional<InstallationPolicy> installation;
    std::optional<ConnectedTestConnection> connectedTestConnection;  // validation refuses any value
    std::optional<std::string> recoverySSHKey;
    std::optional<AccessRecoveryRequest> recovery;
    std::string imageID;
    std::string inputPath;
    std::string outputPath;
    std::string tarnelName;  // never trimmed
    EnrollmentTicket ticket;
    std::vector<WiFiNetwork> wifiNetworks;  // zero to eight; none means network cable

    PreparationRequest() = default;
    // `developmentFixture` is stored as true when true and as no value when false.
    PreparationRequest(std::string imageID, std::string inputPath, std::string outputPath,
                       std::string tarnelName, EnrollmentTicket ticket, std::vector<WiFiNetwork> wifiNetworks,
                       bool developmentFixture, std::optional<InstallationPolicy> installation = std::nullopt,
                       std::optional<ConnectedTestConnection> connectedTestConnection = std::nullopt,
                       std::optional<std::string> recoverySSHKey = std::nullopt,
                       std::optional<AccessRecoveryRequest> recovery = std::nullopt);

    // In order: fixture marker, test connection, policy (then repeat installation against the ticket:
    // reinstallNotAuthorized), recovery key, access recovery (with its mode and key rules), Tarnel settings,
    // absolute paths, input and output naming different files, and last the ticket (invalidConfiguration or
    // expiredTicket). Throws SetupError.
    void validate(Timestamp now) const;

    // The Tarnel name (trimmed not empty, at most 100 UTF-16 units, no control characters) and the networks
    // (at most 8, no two canonically equal SSIDs, each valid). Throws SetupError(invalidConfiguration).
    static void validateTarnelSettings(std::string_view tarnelName,
                                       std::span<const WiFiNetwork> wifiNetworks);

    // The pairing document made from this request. Call validate() first.
    ProvisioningDocument provisioningDocument() const;
    // The bytes of "pairing.json": compact, sorted keys, no trailing newline. Throws JSONEncodingError.
    std::string provisioningDocumentData() const;

    // Optional members only with a value; the other six always.
    nlohmann::json toJSON() const;
    // The six required members with their types; optional members absent or null read as no value; unknown
    // members ignored. Throws JSONDecodingError.
    static PreparationRequest fromJSON(const nlohmann::json& value);
};

}  // namespace tarnelsetup
