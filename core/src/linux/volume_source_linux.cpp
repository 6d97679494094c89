/*
 * Answers questions about mounted volumes on Linux: which volumes are visible, what label a volume
 * has, and which whole disk and model hold it. The label and disk lookups map the volume's st_dev
 * to its sysfs folder through <major>:<minor>, then use that folder's name as the /dev device
 * name. That name is passed to lsblk or blkid, or used to read the model. A failed step gives
 * nullopt, an empty list or an empty identity, never an exception.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <system_error>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/text.h"
#include "tarnelsetup/volume_source.h"
#include "usb_tool.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMountinfoLimit = 16 * 1024 * 1024;
constexpr std::size_t kToolOutputLimit = 64 * 1024;
constexpr std::size_t kModelLimit = 1024;

// Kernel device names only, so nothing else can ever form a path under /dev or an argument of a tool.
bool isPlainDeviceName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}


// The sysfs folder of the block device holding `volume`'s root folder.
std::optional<fs::path> deviceFolder(const fs::path& sysDevBlock, const fs::path& volume) {
    struct stat info {};
    if (::lstat(volume.c_str(), &info) != 0) return std::nullopt;
    // For example, a volume on device 8:17 looks up <sysDevBlock>/8:17, and canonical follows that
    // link to the device's real folder, whose last name becomes the device name.
    const std::string number = std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
    std::error_code error;
    fs::path folder = fs::canonical(sysDevBlock / number, error);
    // The resolved name is checked again because it later forms a /dev path and a tool argument.
    if (error || !isPlainDeviceName(folder.filename().string())) return std::nullopt;
    return folder;
}

std::optional<std::string> toolOutput(const fs::path& tool, const std::vector<std::string>& arguments) {
    try {
        auto result = runUSBTool(tool, arguments, kToolOutputLimit);
        // Truncated output is refused as well, since a cut-off label or cut-off JSON could be read
        // wrongly.
        if (!result.succeeded || result.truncated) return std::nullopt;
        return result.output;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

SystemVolumeSource::SystemVolumeSource(VolumeSources sources) : sources_(std::move(sources)) {}

std::vector<fs::path> SystemVolumeSource::mountedVolumes() const {
    try {
        // Any read or parse failure yields no volumes rather than an error.
        return visibleVolumes(readFileBytes(sources_.mountinfo, kMountinfoLimit));
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string> SystemVolumeSource::volumeName(const fs::path& volume) const {
    const auto folder = deviceFolder(sources_.sysDevBlock, volume);
    if (!folder) return std::nullopt;
    const std::string device = (sources_.devices / folder->filename()).string();
    // lsblk takes labels from udev's database; where udev does not run, blkid reads the file system itself.
    if (auto output = toolOutput(sources_.lsblk, {"--json", "--nodeps", "--output", "LABEL", device})) {
        if (auto label = labelFromLsblk(*output)) return label;
    }
    auto output = toolOutput(sources_.blkid, {"-o", "value", "-s", "LABEL", device});
    if (!output) return std::nullopt;
    // Only one trailing newline is removed. Output that is empty after that counts as no label.
    if (output->ends_with('\n')) output->pop_back();
    if (output->empty()) return std::nullopt;
    return output;
}

DiskIdentity SystemVolumeSource::diskIdentity(const fs::path& volume) const {
    auto folder = deviceFolder(sources_.sysDevBlock, volume);
    if (!folder) return {};
    std::error_code error;
    // A partition's sysfs folder has a "partition" entry and sits inside its disk's folder, so
    // taking the parent gives the whole disk. If exists reports an error it returns false, and the
    // folder is treated as the disk itself.
    if (fs::exists(*folder / "partition", error)) folder = folder->parent_path();
    const std::string disk = folder->filename().string();
    if (!isPlainDeviceName(disk)) return {};
    DiskIdentity identity{disk, std::nullopt};
    try {
        // The model is capped at kModelLimit bytes. One trailing newline and the surrounding
        // spaces and tabs are removed, and a blank model leaves mediaName unset.
        std::string line = readFileBytes(*folder / "device" / "model", kModelLimit);
        if (line.ends_with('\n')) line.pop_back();
        if (const auto model = trimSpacesAndTabs(line); !model.empty()) identity.mediaName = std::string(model);
    } catch (const std::system_error&) {
        // No model: the stick is shown under its generic name.
    }
    return identity;
}

}  // namespace tarnelsetup
