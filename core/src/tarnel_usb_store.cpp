/*
 * Finds and tracks Tarnel USB volumes among the mounted volumes. scan runs recognize on each
 * mount. open reads the pairing settings and notes the volume's device number, its whole disk, the
 * drive the writer reports and a SHA-256 of the settings bytes. Later operations call recheck,
 * which compares those noted facts with the live state and throws changed or gone. This way an
 * edit or eject acts only on the USB that was opened. Missing dependencies default to the system
 * volume source and fsync.
 */
#include "tarnelsetup/tarnel_usb_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {
namespace {

Sha256Digest digestOf(const std::string& bytes) {
    return Sha256::of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// lstat reports the path itself rather than a link target; the device number identifies the
// filesystem mounted there.
std::optional<std::uint64_t> deviceOf(const std::filesystem::path& volume) {
    struct stat info {};
    if (::lstat(volume.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_dev);
}

}  // namespace

TarnelUSBStore::TarnelUSBStore() : TarnelUSBStore(Dependencies{}) {}

TarnelUSBStore::TarnelUSBStore(Dependencies dependencies) : dependencies_(std::move(dependencies)) {
    if (!dependencies_.volumes) dependencies_.volumes = std::make_shared<SystemVolumeSource>();
    if (!dependencies_.flush) dependencies_.flush = ::fsync;
}

std::vector<TarnelUSB> TarnelUSBStore::scan() const {
    std::vector<TarnelUSB> found;
    for (const auto& volume : dependencies_.volumes->mountedVolumes()) {
        if (auto usb = recognize(volume)) found.push_back(std::move(*usb));
    }
    return found;
}

std::optional<TarnelUSB> TarnelUSBStore::recognize(const std::filesystem::path& volume) const {
    // Most mounts have no settings file; one lstat spares them the label tools.
    if (nothingAt(volume / "pairing.json")) return std::nullopt;
    // The volume name must equal kVolumeLabel exactly.
    if (dependencies_.volumes->volumeName(volume) != kVolumeLabel) return std::nullopt;
    auto usb = open(volume);
    // A volume the writer cannot match to a drive is not listed, even though open itself accepts
    // it.
    if (!usb || !usb->media) return std::nullopt;
    return usb;
}

std::optional<TarnelUSB> TarnelUSBStore::open(const std::filesystem::path& volume) const {
    const auto bytes = readSettingsData(volume);
    if (!bytes) return std::nullopt;
    TarnelUSB usb;
    try {
        // Any parse or field error makes the volume unrecognised instead of propagating.
        usb.settings = TarnelUSB::Settings::fromJSON(parseJSON(*bytes));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto device = deviceOf(volume);
    if (!device) return std::nullopt;
    usb.volume = volume;
    usb.device = *device;
    const auto identity = diskIdentity(volume);
    usb.wholeDisk = identity.wholeDisk;
    if (usb.wholeDisk) {
        try {
            // A failed drive lookup counts as no media, so eject then returns false and recheck
            // skips the drive comparison.
            usb.media = dependencies_.writer.drive(*usb.wholeDisk);
        } catch (const std::exception&) {
            usb.media.reset();
        }
    }
    usb.driveName = identity.mediaName.value_or("USB drive");
    usb.settingsDigest = digestOf(*bytes);
    usb.report = latestReport(volume);
    return usb;
}

DiskIdentity TarnelUSBStore::diskIdentity(const std::filesystem::path& volume) const {
    auto identity = dependencies_.volumes->diskIdentity(volume);
    // The whole identity is dropped when the writer does not admit the disk name, which leaves
    // wholeDisk empty and skips the media lookup.
    if (!identity.wholeDisk || !dependencies_.writer.admitsDiskName(*identity.wholeDisk)) return {};
    return identity;
}

void TarnelUSBStore::recheck(const TarnelUSB& usb) const {
    if (usb.media) {
        std::optional<USBDrive> current;
        try {
            current = dependencies_.writer.drive(usb.media->id);
        } catch (const std::exception&) {
            current.reset();
        }
        // A drive that can no longer be looked up reads as nullopt, which differs from the stored
        // media and so counts as changed.
        if (current != usb.media) fail(TarnelUSBError::changed);
    }
    const auto bytes = readSettingsData(usb.volume);
    if (!bytes) fail(TarnelUSBError::gone);
    // A different device number at the same path means another filesystem is now mounted there.
    if (deviceOf(usb.volume) != usb.device) fail(TarnelUSBError::changed);
    // Any byte change to the settings since open alters the digest.
    if (digestOf(*bytes) != usb.settingsDigest) fail(TarnelUSBError::changed);
}

void TarnelUSBStore::checkQuickEditAllowed(const TarnelUSB& usb) const {
    recheck(usb);
    // Anything at either name, a folder or a dangling link included, needs the full write.
    if (!nothingAt(usb.volume / "recovery.json") || !nothingAt(usb.volume / "TARNEL-REINSTALL.json")) {
        fail(TarnelUSBError::fullWriteRequired);
    }
}

bool TarnelUSBStore::eject(const TarnelUSB& usb) const {
    if (!usb.wholeDisk || !usb.media) return false;
    try {
        recheck(usb);
        // Any exception, including changed or gone from recheck, becomes false.
        return dependencies_.writer.ejectOnce(*usb.media);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tarnelsetup
