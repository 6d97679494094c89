// Feeds a drive listing to the USB drive rules: the input is lsblk's JSON, then a NUL byte and the mountinfo
// text the listing is judged with (neither holds a NUL of its own). The listing ends as drives or as the
// errors the inventory may throw; every offered drive is a USB disk name, of an allowed size, never a disk
// of the running system, in id order; a disk's mounts are mounts of the table.
#include <algorithm>

#include "fuzz_support.h"
#include "tarnelsetup/drive_rules.h"
#include "tarnelsetup/json_reading.h"

namespace {

using namespace tarnelsetup;
using fuzzsupport::require;

// Some disks have a sequence number and some do not, so both paths of the rules run.
std::optional<std::uint64_t> diskSequence(const std::string& id) {
    if (id.empty() || id.back() == 'z') return std::nullopt;
    return id.size();
}

bool inTable(const MountEntry& mount, const std::vector<MountEntry>& mounts) {
    return std::any_of(mounts.begin(), mounts.end(), [&](const MountEntry& entry) {
        return entry.deviceNumber == mount.deviceNumber && entry.mountPoint == mount.mountPoint;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find('\0');
    const std::string_view listing = input.substr(0, separator);
    const std::string_view table = separator == std::string_view::npos ? "" : input.substr(separator + 1);

    const auto mounts = parseMountinfo(table);
    nlohmann::json lsblk;
    std::vector<USBDrive> drives;
    try {
        lsblk = parseJSON(listing);
        drives = eligibleDrives(lsblk, mounts, diskSequence, usbDriveRules());
    } catch (const JSONDecodingError&) {
        return 0;
    } catch (const USBWriterException& error) {
        require(error.error() == USBWriterError::noDrive && !lsblk.is_object());
        return 0;
    }

    const auto boot = bootDisks(mounts, lsblk);
    require(boot.has_value() || drives.empty());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const USBDrive& drive = drives[i];
        require(isUSBDiskName(drive.id) && !boot->contains(drive.id));
        require(drive.bytes >= 1 && drive.bytes <= kLargestDriveBytes);
        require(diskSequence(drive.id) == drive.mediaID);
        require(i == 0 || drives[i - 1].id <= drive.id);
    }
    for (const auto& top : topLevelDevices(lsblk)) {
        const auto name = top.find("name");
        if (name == top.end() || !name->is_string()) continue;
        for (const auto& found : mountsOfDisk(lsblk, mounts, name->get<std::string>())) {
            require(inTable(found.mount, mounts));
        }
    }
    return 0;
}
