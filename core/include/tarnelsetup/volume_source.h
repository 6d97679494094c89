// VolumeSource: what the installer USB store needs to know about mounted volumes — which are mounted, the
// label of each, and the whole disk (and its model) that holds it.
//
// SystemVolumeSource learns it from /proc/self/mountinfo, lsblk (blkid when lsblk has no label, as without
// udev) and sysfs. Every call reads afresh and keeps no state, so calls may run on any thread; they block on
// file reads and on at most two child processes. Nothing here throws: what cannot be learnt is absent.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnelsetup {

struct DiskIdentity {
    std::optional<std::string> wholeDisk;  // kernel name of the whole disk, such as sdb
    std::optional<std::string> mediaName;  // its model, spaces and tabs trimmed
};

class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    // Root folders of the mounted volumes, in mount order.
    virtual std::vector<std::filesystem::path> mountedVolumes() const = 0;
    // The label of the file system whose root is `volume`.
    virtual std::optional<std::string> volumeName(const std::filesystem::path& volume) const = 0;
    virtual DiskIdentity diskIdentity(const std::filesystem::path& volume) const = 0;
};

struct VolumeSources {
    std::filesystem::path mountinfo = "/proc/self/mountinfo";
    std::filesystem::path sysDevBlock = "/sys/dev/block";
    std::filesystem::path devices = "/dev";
    std::filesystem::path lsblk = "/usr/bin/lsblk";
    std::filesystem::path blkid = "/usr/sbin/blkid";
};

class SystemVolumeSource : public VolumeSource {
public:
    explicit SystemVolumeSource(VolumeSources sources = {});

    // Block-device file systems mounted at their root; a mount hidden under a later mount at the same place,
    // and a bind mount of a sub-folder, are left out.
    std::vector<std::filesystem::path> mountedVolumes() const override;
    std::optional<std::string> volumeName(const std::filesystem::path& volume) const override;
    // The device of `volume`'s root folder; for a partition, the disk that holds it.
    DiskIdentity diskIdentity(const std::filesystem::path& volume) const override;

private:
    VolumeSources sources_;
};

// The visible, block-device, whole-file-system mounts of mountinfo text, in its order.
std::vector<std::filesystem::path> visibleVolumes(std::string_view mountinfo);

// The label lsblk's `--json` output gives for its first device; none for null, empty or malformed output.
std::optional<std::string> labelFromLsblk(std::string_view output);

}  // namespace tarnelsetup
