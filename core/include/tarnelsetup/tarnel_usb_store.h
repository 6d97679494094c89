// TarnelUSBStore: finds the written installer USBs among the mounted volumes, reads one into a TarnelUSB, and
// edits its settings in place or ejects it.
//
// Every operation first proves, where it acts on a TarnelUSB read earlier, that the stick in the port is still
// that stick with those settings (same listed drive, same volume device, same "pairing.json" bytes). The
// settings edit replaces "pairing.json" with one rename after the new bytes are flushed, so the file is always
// either the old or the new settings, complete; a TarnelUSB value is not updated by it, so read the USB again
// with open() afterwards.
//
// Threads: every call blocks (file system, flushes, child processes); run it off any user-interface thread.
// The store keeps no state; it does not serialise edits of one stick, so callers run one such call at a time.
// Failures: scan, open and eject never throw; recheck, checkQuickEditAllowed and writeSettings throw
// TarnelUSBException only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tarnelsetup/tarnel_usb.h"
#include "tarnelsetup/tarnel_usb_files.h"
#include "tarnelsetup/usb_writer.h"
#include "tarnelsetup/volume_source.h"

namespace tarnelsetup {

class TarnelUSBStore {
public:
    struct Dependencies {
        // Null: the system's mounted volumes.
        std::shared_ptr<const VolumeSource> volumes;
        // Lists the stick's drive, judges whole-disk names and ejects.
        USBWriter writer;
        // Flushes an open file or folder to the device, 0 or -1 as fsync answers. Null: fsync.
        std::function<int(int fd)> flush = nullptr;
    };

    static constexpr std::string_view kVolumeLabel = "CORVANE";

    TarnelUSBStore();
    explicit TarnelUSBStore(Dependencies dependencies);

    // Every mounted volume labelled exactly "CORVANE" that reads as an installer USB on a listed USB drive, in
    // mount order.
    std::vector<TarnelUSB> scan() const;
    // One volume, whatever its label or drive; none when its settings cannot be read.
    std::optional<TarnelUSB> open(const std::filesystem::path& volume) const;
    std::optional<TarnelUSB> recognize(const std::filesystem::path& volume) const;
    // The whole disk (when the writer's rules admit its name) and its model.
    DiskIdentity diskIdentity(const std::filesystem::path& volume) const;

    // Throws gone (settings no longer readable) or changed (drive, volume or settings bytes differ).
    void recheck(const TarnelUSB& usb) const;
    // Also throws fullWriteRequired when the volume has recovery or repeat-installation data.
    void checkQuickEditAllowed(const TarnelUSB& usb) const;
    // Replaces "pairing.json" with `data` (at most 8192 bytes). Throws gone, changed, fullWriteRequired,
    // writeFailed (the old settings are still in place) or unconfirmed (the new file is in place but its
    // rename could not be made durable or it did not read back as written).
    void writeSettings(const TarnelUSB& usb, std::string_view data) const;
    // One eject of the stick's drive after a recheck; false when anything fails.
    bool eject(const TarnelUSB& usb) const;

private:
    Dependencies dependencies_;
};

}  // namespace tarnelsetup
