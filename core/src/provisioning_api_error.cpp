#include "tarnelsetup/provisioning_api_error.h"

#include <utility>

namespace tarnelsetup {

ProvisioningAPIError::ProvisioningAPIError(Kind kind, std::string description)
    : kind_(kind), description_(std::move(description)) {}

ProvisioningAPIError ProvisioningAPIError::rejected(std::string serverText) {
    return {Kind::rejected, std::move(serverText)};
}

ProvisioningAPIError ProvisioningAPIError::unavailable() {
    return {
        Kind::unavailable,
        "Tarnel provisioning is unavailable. Check your connection and whether this Corvane server supports "
        "Tarnel Setup."};
}

ProvisioningAPIError ProvisioningAPIError::notAuthorized() {
    return {Kind::notAuthorized, "Sign in as the workspace owner to prepare Tarnel installers."};
}

ProvisioningAPIError ProvisioningAPIError::invalidResponse() {
    return {Kind::invalidResponse, "Corvane returned an invalid provisioning response."};
}

}  // namespace tarnelsetup
