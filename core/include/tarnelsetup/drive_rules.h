// Which block devices may be offered as USB drives, decided from `lsblk --json --bytes` objects, sysfs values
// and mountinfo entries.
//
// Everything here is pure: the caller runs the tools and reads the files (DriveInventory), these functions only
// judge the text, so tests drive every rule from fixture text. The listing never offers a disk that holds the
// running system; when that disk cannot be determined it offers nothing at all.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/mountinfo.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup {

constexpr std::int64_t kLargestDriveBytes = 2'000'000'000'000;

// A rule set: which whole-disk names can be asked for at all, and which listed devices are drives.
struct DriveRules {
    std::function<bool(std::string_view id)> isDiskName;
    // `device` is one top-level object of lsblk's "blockdevices"; `diskSequence` is sysfs's diskseq, if read.
    std::function<std::optional<USBDrive>(const nlohmann::json& device, std::optional<std::uint64_t> diskSequence)>
        eligibleDrive;
};

// The shipped rules: whole SCSI-class disks (sd + 1 to 3 letters) on the USB transport, removable or
// hot-pluggable, writable, 512-byte logical blocks, 1 byte to 2,000,000,000,000 bytes, with a disk sequence number.
DriveRules usbDriveRules();
bool isUSBDiskName(std::string_view id);
std::optional<USBDrive> eligibleUSBDrive(const nlohmann::json& device, std::optional<std::uint64_t> diskSequence);

// The parts of a drive record every rule set fills the same way.
// Model, else vendor (any length), else "USB drive"; spaces and tabs trimmed after the choice.
std::string driveDisplayName(const nlohmann::json& device);
// The transport in capitals ("USB"), else "External".
std::string driveBus(const nlohmann::json& device);
// lsblk's size when it is an integer from 1 to kLargestDriveBytes.
std::optional<std::int64_t> driveSize(const nlohmann::json& device);
// True only for a JSON integer equal to `value`.
bool hasInteger(const nlohmann::json& device, const char* key, std::int64_t value);
bool hasBool(const nlohmann::json& device, const char* key, bool value);

// Top-level objects of lsblk's output; empty when "blockdevices" is missing or not an array. Throws
// USBWriterException(noDrive) when the output is not an object.
std::vector<nlohmann::json> topLevelDevices(const nlohmann::json& lsblk);

// The whole disks that hold the file system mounted at "/", through partitions and device-mapper or RAID
// layers; none when they cannot be determined (no root entry, a root without a block device such as overlay,
// or a device lsblk does not show).
std::optional<std::set<std::string>> bootDisks(const std::vector<MountEntry>& mounts, const nlohmann::json& lsblk);

// The drives to offer, sorted by id in plain string order.
std::vector<USBDrive> eligibleDrives(const nlohmann::json& lsblk, const std::vector<MountEntry>& mounts,
                                     const std::function<std::optional<std::uint64_t>(const std::string&)>& diskSequence,
                                     const DriveRules& rules);

// The mounts of the disk `id` and of everything lsblk shows under it (partitions, mapped devices), in mount
// order, each paired with the kernel name of its device.
struct DiskMount {
    std::string device;
    MountEntry mount;
};
std::vector<DiskMount> mountsOfDisk(const nlohmann::json& lsblk, const std::vector<MountEntry>& mounts,
                                    std::string_view id);

}  // namespace tarnelsetup
