/*
 * Answers which attached disks are eligible USB drives and what is mounted from them. Each query
 * runs lsblk afresh and rereads the mount table, then hands both to eligibleDrives or mountsOfDisk
 * together with the rules. Disk sequence numbers are read from sysfs per disk, so a listed drive
 * can later be matched to the same physical medium.
 */
#include "tarnelsetup/drive_inventory.h"

#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

#include "tarnelsetup/file_io.h"
#include "usb_tool.h"
#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {

DriveInventory::DriveInventory(DriveRules rules, DriveSources sources)
    : rules_(std::move(rules)), sources_(std::move(sources)) {}

std::vector<USBDrive> DriveInventory::drives() const {
    auto lsblk = listBlockDevices();
    auto mounts = readMounts();
    // Disk sequences are fetched on demand through the callback, only for the disks eligibleDrives
    // asks about.
    return eligibleDrives(lsblk, mounts, [this](const std::string& id) { return diskSequence(id); }, rules_);
}

std::optional<USBDrive> DriveInventory::drive(std::string_view id) const {
    // A name the rules never admit is turned away before any tool runs.
    if (!rules_.isDiskName(id)) return std::nullopt;
    for (auto& listed : drives()) {
        if (listed.id == id) return std::move(listed);
    }
    return std::nullopt;
}

std::vector<DiskMount> DriveInventory::mountsOf(std::string_view id) const {
    return mountsOfDisk(listBlockDevices(), readMounts(), id);
}

nlohmann::json DriveInventory::listBlockDevices() const {
    auto result = runUSBTool(
        sources_.lsblk,
        {"--json", "--bytes", "--output", "NAME,TYPE,TRAN,RM,HOTPLUG,RO,LOG-SEC,SIZE,MODEL,VENDOR,MAJ:MIN"},
        kUSBToolOutputCap, sources_.toolTimeLimit);
    // A failed run and a truncated output both count as no drive, since a cut listing could omit
    // or garble the chosen disk.
    if (!result.succeeded || result.truncated) fail(USBWriterError::noDrive);
    return parseJSON(result.output);
}

std::vector<MountEntry> DriveInventory::readMounts() const {
    // A mount table cut short could hide a mount of the chosen drive: a table over the cap is an error.
    constexpr std::size_t kMountinfoCap = 8 * 1024 * 1024;
    // Reading one byte past the cap tells a table of exactly 8 MiB, which passes, from one that is
    // longer.
    std::string text = readFileBytes(sources_.mountinfo, kMountinfoCap + 1);
    if (text.size() > kMountinfoCap) throw std::system_error(EFBIG, std::generic_category(), "mountinfo");
    return parseMountinfo(text);
}

std::optional<std::uint64_t> DriveInventory::diskSequence(const std::string& id) const {
    // Checking the name first keeps it from forming an arbitrary path under sysBlock.
    if (!rules_.isDiskName(id)) return std::nullopt;
    try {
        // Any read error, including a missing diskseq file, means no sequence rather than a
        // failure.
        return parseDiskSequence(readFileBytes(sources_.sysBlock / id / "diskseq", 64));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

std::optional<std::uint64_t> parseDiskSequence(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // A uint64 has at most 20 decimal digits, so anything longer is out of range. from_chars also
    // rejects a sign, overflow and trailing text: "42\n" gives 42, while "42x" and "\n" give none.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace tarnelsetup
