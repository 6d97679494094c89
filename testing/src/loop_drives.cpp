/*
 * Loop block devices for drive tests. loopDriveRules accepts only writable loop disks with
 * 512-byte logical sectors, a known size and a sequence number. LoopDevice attaches a backing file
 * with losetup on construction. It detaches on destruction or on request, waiting until the kernel
 * has actually released the device.
 */
#include "tarneltesting/loop_drives.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tarneltesting/child_process.h"

namespace tarneltesting {
namespace {

using nlohmann::json;

bool isLoopDiskName(std::string_view id) {
    // Accepts "loop" followed by one to four digits: "loop12" passes, while "loop", "loop1p1" and
    // "loop12345" fail, so partitions are excluded.
    if (id.size() < 5 || id.size() > 8 || id.substr(0, 4) != "loop") return false;
    return std::all_of(id.begin() + 4, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<tarnelsetup::USBDrive> eligibleLoopDrive(const json& device, std::optional<std::uint64_t> sequence) {
    if (!device.is_object() || !device.contains("name") || !device["name"].is_string()) return std::nullopt;
    const std::string id = device["name"];
    if (!isLoopDiskName(id) || device.value("type", json()) != "loop") return std::nullopt;
    // The record must report ro as false and log-sec as 512, as hasBool and hasInteger check them.
    if (!tarnelsetup::hasBool(device, "ro", false) || !tarnelsetup::hasInteger(device, "log-sec", 512)) {
        return std::nullopt;
    }
    auto bytes = tarnelsetup::driveSize(device);
    // A device whose size cannot be read, or that comes with no sequence, is not offered as a
    // drive.
    if (!bytes || !sequence) return std::nullopt;
    return tarnelsetup::USBDrive{id, tarnelsetup::driveDisplayName(device), *bytes, tarnelsetup::driveBus(device),
                                 *sequence};
}

std::string sysfsValue(const std::string& name, const char* file) {
    std::ifstream in("/sys/block/" + name + "/" + file);
    std::string value;
    // Only the first line is kept; a missing file leaves the value empty.
    std::getline(in, value);
    return value;
}

}  // namespace

tarnelsetup::DriveRules loopDriveRules() { return tarnelsetup::DriveRules{isLoopDiskName, eligibleLoopDrive}; }

LoopDevice::LoopDevice(const std::filesystem::path& backingFile) {
    auto result = runToEnd("/usr/sbin/losetup", {"--find", "--show", "--partscan", backingFile.string()});
    if (result.exitCode() != 0 || result.out.rfind("/dev/loop", 0) != 0) {
        throw std::runtime_error("losetup failed: " + result.out);
    }
    std::string path = result.out.substr(0, result.out.find('\n'));
    // losetup --show prints the device path, so "/dev/loop7\n" gives the name "loop7".
    name_ = path.substr(5);
    attached_ = true;
}

LoopDevice::~LoopDevice() { detach(); }

void LoopDevice::detach() {
    if (!attached_) return;
    // The disk sequence is read before detaching; a changed value later shows that the name now
    // belongs to a new device.
    const std::string sequence = sysfsValue(name_, "diskseq");
    runToEnd("/usr/sbin/losetup", {"--detach", path()});
    attached_ = false;
    // The kernel only lets go of a loop device once the last opener (udev's probe, say) has closed it; wait for
    // that, or for another user to have taken the name, so the caller sees the detach it asked for.
    for (int i = 0; i < 500; ++i) {
        if (sysfsValue(name_, "loop/backing_file").empty() || sysfsValue(name_, "diskseq") != sequence) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Reads kernel state rather than attached_, so a detach made outside this object shows too.
bool LoopDevice::isAttached() const { return !sysfsValue(name_, "loop/backing_file").empty(); }

bool LoopDevice::reattach(const std::filesystem::path& backingFile) {
    detach();
    // No --find here: the same device name is reused, so callers keep the path they had.
    auto result = runToEnd("/usr/sbin/losetup", {"--partscan", path(), backingFile.string()});
    attached_ = result.status == 0;
    return attached_;
}

// partx's exit status is ignored.
void LoopDevice::scanPartitions() { runToEnd("/usr/bin/partx", {"--update", path()}); }

}  // namespace tarneltesting
