/*
 * Reads lsblk's JSON device tree and the mount entries to choose the whole-disk USB drives that
 * may be offered, and to find what is mounted from a given disk. The member helpers give nothing
 * for non-objects, missing keys or wrong JSON types, so a malformed device entry is dropped rather
 * than read. eligibleDrives first finds the disks holding the root mount. It skips those disks and
 * every name the rules reject, asks the rules' eligibility check about each remaining top-level
 * device, and sorts the result by name. mountsOfDisk maps the device numbers under one disk to
 * node names and matches mount entries against them.
 */
#include "tarnelsetup/drive_rules.h"

#include <algorithm>
#include <map>

#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

using nlohmann::json;

const json* member(const json& device, const char* key) {
    if (!device.is_object()) return nullptr;
    auto it = device.find(key);
    return it == device.end() ? nullptr : &*it;
}

bool hasString(const json& device, const char* key, std::string_view value) {
    const json* found = member(device, key);
    return found != nullptr && found->is_string() && found->get_ref<const std::string&>() == value;
}

// A missing or non-array 'children' yields a shared empty array, so the recursion in forEachNode
// stops there.
const json& children(const json& device) {
    static const json kNone = json::array();
    const json* found = member(device, "children");
    return found != nullptr && found->is_array() ? *found : kNone;
}

// Calls visit(node) for `device` and everything under it.
template <typename Visit>
void forEachNode(const json& device, const Visit& visit) {
    visit(device);
    for (const auto& child : children(device)) forEachNode(child, visit);
}

std::optional<std::string> stringMember(const json& device, const char* key) {
    const json* found = member(device, key);
    if (found == nullptr || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

bool hasInteger(const json& device, const char* key, std::int64_t value) {
    const json* found = member(device, key);
    return found != nullptr && found->is_number_integer() && found->get<std::int64_t>() == value;
}

bool hasBool(const json& device, const char* key, bool value) {
    const json* found = member(device, key);
    return found != nullptr && found->is_boolean() && found->get<bool>() == value;
}

// Accepts 'sd' followed by one to three lowercase letters: 'sda' and 'sdaa' pass, while 'sd',
// 'sdA' and 'sda1' do not.
bool isUSBDiskName(std::string_view id) {
    if (id.size() < 3 || id.size() > 5 || id.substr(0, 2) != "sd") return false;
    return std::all_of(id.begin() + 2, id.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Prefers a non-empty model, then any vendor string even an empty one, then a fixed label; the
// chosen text is trimmed of spaces and tabs.
std::string driveDisplayName(const json& device) {
    const json* model = member(device, "model");
    if (model != nullptr && model->is_string() && !model->get_ref<const std::string&>().empty()) {
        return std::string(trimSpacesAndTabs(model->get_ref<const std::string&>()));
    }
    const json* vendor = member(device, "vendor");
    if (vendor != nullptr && vendor->is_string()) {
        return std::string(trimSpacesAndTabs(vendor->get_ref<const std::string&>()));
    }
    return "USB drive";
}

// Uppercases only ASCII letters, e.g. 'usb' becomes 'USB'; a missing or non-string transport gives
// 'External'.
std::string driveBus(const json& device) {
    auto transport = stringMember(device, "tran");
    if (!transport) return "External";
    std::string bus = *transport;
    std::transform(bus.begin(), bus.end(), bus.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return bus;
}

std::optional<std::int64_t> driveSize(const json& device) {
    const json* size = member(device, "size");
    if (size == nullptr || !size->is_number_integer()) return std::nullopt;
    // An unsigned value above the limit is refused before the signed conversion below, so a value
    // too large for std::int64_t is never converted.
    if (size->is_number_unsigned() && size->get<std::uint64_t>() > static_cast<std::uint64_t>(kLargestDriveBytes)) {
        return std::nullopt;
    }
    auto bytes = size->get<std::int64_t>();
    // Zero and negative sizes are refused as well as sizes over the limit.
    if (bytes <= 0 || bytes > kLargestDriveBytes) return std::nullopt;
    return bytes;
}

std::optional<USBDrive> eligibleUSBDrive(const json& device, std::optional<std::uint64_t> diskSequence) {
    if (!device.is_object() || device.empty()) return std::nullopt;
    auto id = stringMember(device, "name");
    if (!id || !isUSBDiskName(*id)) return std::nullopt;
    if (!hasString(device, "type", "disk")) return std::nullopt;
    if (!hasString(device, "tran", "usb")) return std::nullopt;
    // Being either removable or hot-pluggable is enough; 'ro' must be present and false, and the
    // logical sector size must be exactly 512.
    if (!hasBool(device, "rm", true) && !hasBool(device, "hotplug", true)) return std::nullopt;
    if (!hasBool(device, "ro", false)) return std::nullopt;
    if (!hasInteger(device, "log-sec", 512)) return std::nullopt;
    auto bytes = driveSize(device);
    // A drive whose disk sequence number could not be obtained is not offered.
    if (!bytes || !diskSequence) return std::nullopt;
    return USBDrive{*id, driveDisplayName(device), *bytes, driveBus(device), *diskSequence};
}

DriveRules usbDriveRules() { return DriveRules{isUSBDiskName, eligibleUSBDrive}; }

std::vector<json> topLevelDevices(const json& lsblk) {
    // A top level that is not an object fails with noDrive, while a missing or non-array
    // 'blockdevices' just yields no devices.
    if (!lsblk.is_object()) fail(USBWriterError::noDrive);
    const json* list = member(lsblk, "blockdevices");
    if (list == nullptr || !list->is_array()) return {};
    return std::vector<json>(list->begin(), list->end());
}

std::optional<std::set<std::string>> bootDisks(const std::vector<MountEntry>& mounts, const json& lsblk) {
    // The last mount on "/" is the one this process sees.
    const MountEntry* root = nullptr;
    for (const auto& entry : mounts) {
        if (entry.mountPoint == "/") root = &entry;
    }
    // No root mount, or a root device number with major 0, gives no value, and eligibleDrives then
    // offers no drive at all.
    if (root == nullptr || root->deviceNumber.rfind("0:", 0) == 0) return std::nullopt;
    std::set<std::string> disks;
    for (const auto& disk : topLevelDevices(lsblk)) {
        auto diskName = stringMember(disk, "name");
        forEachNode(disk, [&](const json& node) {
            // A whole disk counts as a boot disk when it or any node under it carries the root's
            // 'maj:min'.
            if (hasString(node, "maj:min", root->deviceNumber) && diskName) disks.insert(*diskName);
        });
    }
    if (disks.empty()) return std::nullopt;
    return disks;
}

std::vector<USBDrive> eligibleDrives(const json& lsblk, const std::vector<MountEntry>& mounts,
                                     const std::function<std::optional<std::uint64_t>(const std::string&)>& diskSequence,
                                     const DriveRules& rules) {
    auto candidates = topLevelDevices(lsblk);
    auto boot = bootDisks(mounts, lsblk);
    if (!boot) return {};
    std::vector<USBDrive> drives;
    for (const auto& device : candidates) {
        auto id = stringMember(device, "name");
        // The rules' name check runs before the sequence lookup, so diskSequence is called only
        // for disks that are neither boot disks nor rejected names.
        if (!id || boot->count(*id) != 0 || !rules.isDiskName(*id)) continue;
        if (auto drive = rules.eligibleDrive(device, diskSequence(*id))) drives.push_back(std::move(*drive));
    }
    std::sort(drives.begin(), drives.end(), [](const USBDrive& a, const USBDrive& b) { return a.id < b.id; });
    return drives;
}

std::vector<DiskMount> mountsOfDisk(const json& lsblk, const std::vector<MountEntry>& mounts, std::string_view id) {
    std::map<std::string, std::string> deviceByNumber;
    for (const auto& disk : topLevelDevices(lsblk)) {
        if (!hasString(disk, "name", id)) continue;
        forEachNode(disk, [&](const json& node) {
            auto number = stringMember(node, "maj:min");
            auto name = stringMember(node, "name");
            // emplace keeps the first name seen for a repeated device number.
            if (number && name) deviceByNumber.emplace(*number, *name);
        });
    }
    std::vector<DiskMount> found;
    // Mount entries keep their order, and a device mounted twice appears twice.
    for (const auto& entry : mounts) {
        auto it = deviceByNumber.find(entry.deviceNumber);
        if (it != deviceByNumber.end()) found.push_back(DiskMount{it->second, entry});
    }
    return found;
}

}  // namespace tarnelsetup
