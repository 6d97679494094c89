// InstallationPolicy: how the installer treats the PC's disk. A plain value; its own check covers the
// consistency of its fields, and the request check ties repeat installation to the ticket.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tarnelsetup {

struct InstallationPolicy {
    // "automatic-single-disk": erase the PC's one internal disk without asking;
    // "confirm-on-device": the person at the PC chooses the disk on its screen.
    std::string mode;
    bool eraseAcknowledged = false;
    // Every boot from the installer USB installs again; false is the one-use guard.
    bool repeatOnInstallerBoot = false;

    bool operator==(const InstallationPolicy&) const = default;

    // Throws SetupError(invalidConfiguration): unknown mode, acknowledgement not matching the mode (true for
    // automatic, false for confirm), repeat installation without the automatic mode, in that order.
    void validate() const;

    // "mode" and "eraseAcknowledged" always; "repeatOnInstallerBoot" only when true.
    nlohmann::json toJSON() const;
    // "mode" and "eraseAcknowledged" required; "repeatOnInstallerBoot" absent reads false, present must be a
    // boolean. Throws JSONDecodingError.
    static InstallationPolicy fromJSON(const nlohmann::json& value);
};

// The value of `mode` that erases without asking.
inline constexpr const char* kAutomaticSingleDisk = "automatic-single-disk";
inline constexpr const char* kConfirmOnDevice = "confirm-on-device";

}  // namespace tarnelsetup
