// RunSnapshot: the wizard's choices as one preparation run works from them, taken once when the run starts,
// and the small rules that turn the model's fields into its values. Plain values; the cancellation is the one
// object the run shares (with the model, which may set it, and with the core's threads).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/installation_policy.h"
#include "tarnelsetup/ubuntu_image.h"
#include "tarnelsetup/usb_drive.h"
#include "tarnelsetup/wifi_network.h"

namespace tarnelapp {

struct RunSnapshot {
    // Raised by each start; events of another run are dropped.
    std::uint64_t run = 0;
    std::string name;
    std::vector<tarnelsetup::WiFiNetwork> networks;
    bool download = true;
    tarnelsetup::UbuntuImage image;
    std::filesystem::path workingRoot;
    std::shared_ptr<tarnelsetup::Cancellation> cancellation;
    std::optional<std::filesystem::path> ownImage;
    std::int64_t activationHours = 24;
    std::optional<tarnelsetup::InstallationPolicy> installation;
    std::optional<std::string> reinstallTarget;
    // The installer image: a temporary file in "Installers" for a USB, else the file the user chose.
    std::filesystem::path output;
    // The USB to write; none when an image file is saved.
    std::optional<tarnelsetup::USBDrive> drive;

    bool savesImageFile() const { return !drive.has_value(); }
    // The ticket may install again on every boot of the installer.
    bool allowsReinstall() const { return installation && installation->repeatOnInstallerBoot; }
};

// Automatic single-disk install with the erase acknowledged when armed; otherwise none.
std::optional<tarnelsetup::InstallationPolicy> installationPolicy(bool automaticInstallArmed,
                                                                  bool repeatOnInstallerBoot);

// "Corvane-Tarnel-<architecture>.iso", the save panel's suggestion.
std::string suggestedImageFileName(const std::string& architecture);

// A new UUID in its standard upper-case form: the request id of every ticket request the application sends
// (the run's and the USB edit's alike), and the name of a temporary installer image.
std::string newUUIDString();

// "Installers"/<new upper-case UUID>.iso in the working folder.
std::filesystem::path temporaryInstallerPath(const std::filesystem::path& workingRoot);

}  // namespace tarnelapp
