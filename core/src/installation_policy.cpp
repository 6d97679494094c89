/*
 * Checks, writes and reads the installation policy. validate accepts only the automatic
 * single-disk mode or the confirm-on-device mode, and ties the erase acknowledgement and the
 * repeat flag to the automatic mode; toJSON and fromJSON move the three fields to and from JSON.
 */
#include "tarnelsetup/installation_policy.h"

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {

void InstallationPolicy::validate() const {
    using enum SetupFailure;
    const bool automatic = mode == kAutomaticSingleDisk;
    if (!automatic && mode != kConfirmOnDevice) fail(invalidConfiguration);
    // The acknowledgement must match the mode exactly: true with the automatic mode, false with
    // confirmation on the device.
    if (eraseAcknowledged != automatic) fail(invalidConfiguration);
    if (repeatOnInstallerBoot && !automatic) fail(invalidConfiguration);
}

nlohmann::json InstallationPolicy::toJSON() const {
    nlohmann::json json{{"mode", mode}, {"eraseAcknowledged", eraseAcknowledged}};
    // The repeat key is written only when true, and fromJSON reads an absent key as false, so the
    // value survives a round trip.
    if (repeatOnInstallerBoot) json["repeatOnInstallerBoot"] = true;
    return json;
}

InstallationPolicy InstallationPolicy::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    InstallationPolicy policy;
    policy.mode = requiredString(value, "mode");
    policy.eraseAcknowledged = requiredBool(value, "eraseAcknowledged");
    policy.repeatOnInstallerBoot = boolOrFalseWhenAbsent(value, "repeatOnInstallerBoot");
    return policy;
}

}  // namespace tarnelsetup
