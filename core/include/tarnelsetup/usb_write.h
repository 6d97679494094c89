// The records of one USB write: where an installer goes, the progress events and the result.
//
// USBWriteResult has a fixed JSON form (keys "drive", "bytes", "sha256", "verified", "ejected",
// "elapsedSeconds", in that order); reading it requires all six with their types and throws JSONDecodingError
// otherwise. Values only; no thread concerns.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup {

// Either a USB drive to write or an image file to save.
class InstallerDestination {
public:
    static InstallerDestination usb(USBDrive drive) { return InstallerDestination(std::move(drive)); }
    static InstallerDestination imageFile() { return InstallerDestination(std::nullopt); }

    bool isImageFile() const { return !drive_.has_value(); }
    // The drive of a usb destination; none for an image file.
    const std::optional<USBDrive>& drive() const { return drive_; }

    bool operator==(const InstallerDestination&) const = default;

private:
    explicit InstallerDestination(std::optional<USBDrive> drive) : drive_(std::move(drive)) {}
    std::optional<USBDrive> drive_;
};

struct USBWriteEvent {
    enum class Phase { preparing, writing, verifying, ejecting, done };

    Phase phase = Phase::preparing;
    std::optional<double> progress;

    bool operator==(const USBWriteEvent&) const = default;
};

std::string_view phaseName(USBWriteEvent::Phase phase);
// Exactly "preparing", "writing", "verifying", "ejecting" or "done"; none for any other text.
std::optional<USBWriteEvent::Phase> usbWritePhaseFromString(std::string_view text);

struct USBWriteResult {
    std::string drive;  // the drive's display name
    std::int64_t bytes = 0;
    std::string sha256;
    bool verified = false;
    bool ejected = false;
    std::int64_t elapsedSeconds = 0;

    bool operator==(const USBWriteResult&) const = default;

    nlohmann::ordered_json toJSON() const;
    static USBWriteResult fromJSON(const nlohmann::json& value);
};

}  // namespace tarnelsetup
