// DriveInventory: the current drives, learnt from `lsblk --json --bytes`, sysfs and /proc/self/mountinfo and
// judged by a DriveRules set (drive_rules.h).
//
// Blocking: every call runs lsblk and reads the files afresh and keeps no state between calls, so concurrent
// calls are independent. Failures: lsblk that cannot be started or whose output cannot be read throws
// std::system_error; lsblk exiting non-zero, running past its time limit or printing something other than an
// object throws USBWriterException(noDrive); malformed JSON throws JSONDecodingError. A disk whose facts are
// incomplete is left out, and no disk is offered when the disk holding the running system cannot be
// determined.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "tarnelsetup/drive_rules.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup {

// How long one run of a disk tool (lsblk, umount, udisksctl, eject) may take: generous, since an unmount
// flushes the stick, yet finite, so a hung tool cannot hold a drive refresh or a write's eject for good. A
// run past it is stopped with its process group and counts as the tool failing.
inline constexpr std::chrono::milliseconds kDiskToolTimeLimit = std::chrono::seconds(60);

struct DriveSources {
    std::filesystem::path lsblk = "/usr/bin/lsblk";
    std::filesystem::path sysBlock = "/sys/block";
    std::filesystem::path mountinfo = "/proc/self/mountinfo";
    std::chrono::milliseconds toolTimeLimit = kDiskToolTimeLimit;
};

class DriveInventory {
public:
    explicit DriveInventory(DriveRules rules, DriveSources sources = {});

    // Eligible drives sorted by id.
    std::vector<USBDrive> drives() const;
    // The listed drive with this id; none, without running anything, for a name the rules never admit.
    std::optional<USBDrive> drive(std::string_view id) const;
    // What is mounted now from the disk or from anything lsblk shows under it, in mount order.
    std::vector<DiskMount> mountsOf(std::string_view id) const;

    const DriveRules& rules() const { return rules_; }
    const DriveSources& sources() const { return sources_; }

private:
    nlohmann::json listBlockDevices() const;
    std::vector<MountEntry> readMounts() const;
    std::optional<std::uint64_t> diskSequence(const std::string& id) const;

    DriveRules rules_;
    DriveSources sources_;
};

// The kernel's disk sequence number as sysfs writes it (decimal digits, one line); none for anything else.
std::optional<std::uint64_t> parseDiskSequence(std::string_view text);

}  // namespace tarnelsetup
