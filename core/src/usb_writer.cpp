/*
 * Writes an installer image to a chosen USB drive and then ejects it. It uses the drive inventory
 * to recheck the drive, runs disk tools through runUSBTool helpers, and uses an injected device
 * opener and pause. write runs in order: confirm the drive is unchanged, check the image fits,
 * unmount every file system on the drive, open the device, recheck the drive, copy and verify,
 * then eject. Failures before ejecting throw USBWriterException, while ejecting problems only
 * clear the result's ejected flag. udisksctl is used when it answers "status", otherwise umount
 * and eject are used.
 */
#include "tarnelsetup/usb_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "copy_and_verify.h"
#include "tarnelsetup/child_process.h"
#include "usb_tool.h"

namespace tarnelsetup {
namespace {

using Phase = USBWriteEvent::Phase;

std::int64_t imageSize(const std::filesystem::path& image) {
    struct stat info {};
    if (::stat(image.c_str(), &info) != 0) throw std::system_error(errno, std::generic_category(), "stat image");
    return static_cast<std::int64_t>(info.st_size);
}

// The device node the file system was mounted from: a mapped device's lsblk name has no node under /dev, only
// /dev/mapper/<name>. The name's node when the mount names no device path.
std::string blockDevice(const DiskMount& mount) {
    const std::string& source = mount.mount.source;
    if (source.starts_with("/dev/")) return source;
    return "/dev/" + mount.device;
}

}  // namespace

USBWriter::USBWriter() : USBWriter(Dependencies{}) {}

USBWriter::USBWriter(Dependencies dependencies) : dependencies_(std::move(dependencies)) {
    // Defaults fill in only the dependencies that are missing, so tests can inject their own
    // opener or a pause that doesn't wait.
    if (!dependencies_.opener) dependencies_.opener = defaultDeviceOpener();
    if (!dependencies_.pause) dependencies_.pause = [] { std::this_thread::sleep_for(std::chrono::seconds(1)); };
}

std::vector<USBDrive> USBWriter::drives() const { return dependencies_.inventory.drives(); }

std::optional<USBDrive> USBWriter::drive(std::string_view id) const { return dependencies_.inventory.drive(id); }

bool USBWriter::admitsDiskName(std::string_view id) const { return dependencies_.inventory.rules().isDiskName(id); }

bool USBWriter::ejectOnce(const USBDrive& chosen) const {
    const bool udisks = udisksRuns();
    // An unmount failure becomes false instead of an exception, so this gives a plain yes or no
    // for one attempt.
    try {
        unmountAll(chosen, udisks);
    } catch (const std::exception&) {
        return false;
    }
    return ejectTool(chosen, udisks);
}

USBWriteResult USBWriter::write(const std::filesystem::path& image, const USBDrive& chosen,
                                const std::optional<std::string>& expectedSHA256, const Cancellation& cancellation,
                                const std::function<void(const USBWriteEvent&)>& onEvent) const {
    const auto started = std::chrono::steady_clock::now();
    // Events are optional: with no onEvent, every send does nothing.
    auto send = [&](Phase phase, std::optional<double> progress) {
        if (onEvent) onEvent(USBWriteEvent{phase, progress});
    };
    send(Phase::preparing, std::nullopt);
    if (cancellation.isCancelled()) fail(USBWriterError::cancelled);

    auto current = drive(chosen.id);
    if (!current) fail(USBWriterError::noDrive);
    // Comparing the whole drive record catches a different stick that now has the same id.
    if (*current != chosen) fail(USBWriterError::driveChanged);

    const std::int64_t size = imageSize(image);
    // An empty image is refused, as is one larger than the drive's byte count.
    if (size <= 0 || size > chosen.bytes) fail(USBWriterError::tooSmall);

    const bool udisks = udisksRuns();
    // Unmounting comes before opening, so no mounted file system writes to the stick during the
    // copy.
    unmountAll(chosen, udisks);

    std::string digest;
    {
        // The descriptor lives only inside this block, so it is closed before ejecting starts.
        UniqueFd device = dependencies_.opener->open(chosen, cancellation);
        // The drive is checked again after opening, since it may have been swapped while the
        // opener ran.
        current = drive(chosen.id);
        if (!current || *current != chosen) fail(USBWriterError::driveChanged);
        digest = copyAndVerify(image, size, device.get(), expectedSHA256, cancellation,
                               [&](const USBWriteEvent& event) { send(event.phase, event.progress); });
    }

    send(Phase::ejecting, std::nullopt);
    const bool ejected = eject(chosen, udisks);
    send(Phase::done, 1.0);

    const auto elapsed = std::chrono::steady_clock::now() - started;
    // The elapsed time is truncated to whole seconds.
    return USBWriteResult{chosen.name, size, digest, true, ejected,
                          std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()};
}

bool USBWriter::toolSucceeds(const std::filesystem::path& tool,
                             const std::vector<std::string>& arguments) const {
    return usbToolSucceeds(tool, arguments, dependencies_.tools.timeLimit);
}

bool USBWriter::udisksRuns() const {
    const auto& udisksctl = dependencies_.tools.udisksctl;
    // udisksctl must be an executable file and must answer "status" successfully; otherwise the
    // plain tools are used.
    return isExecutableFile(udisksctl) && toolSucceeds(udisksctl, {"status"});
}

void USBWriter::unmountAll(const USBDrive& drive, bool udisks) const {
    // A normal unmount only: a lazy one would leave a live file system that can still write to the stick.
    auto readMounts = [&] {
        try {
            return dependencies_.inventory.mountsOf(drive.id);
        } catch (const std::exception&) {
            // A failed mount lookup, before or after unmounting, is reported as unmountFailed.
            fail(USBWriterError::unmountFailed);
        }
    };
    const std::vector<DiskMount> mounts = readMounts();
    // Mounts are undone from the last listed back to the first, so a mount listed after the one it
    // sits on is unmounted first.
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) {
        bool done =
            udisks ? toolSucceeds(dependencies_.tools.udisksctl,
                                  {"unmount", "--block-device", blockDevice(*it), "--no-user-interaction"})
                   : toolSucceeds(dependencies_.tools.umount, {"--", it->mount.mountPoint});
        if (!done) fail(USBWriterError::unmountFailed);
    }
    // A second read confirms that nothing is still mounted; any mount that remains fails the
    // write.
    if (!readMounts().empty()) fail(USBWriterError::unmountFailed);
}

bool USBWriter::eject(const USBDrive& chosen, bool udisks) const {
    // Each attempt rechecks the drive and tries to eject; if that fails, it unmounts again and
    // pauses. A drive that has vanished, has changed or can't be read ends the loop with false.
    for (int attempt = 0; attempt < kEjectAttempts; ++attempt) {
        std::optional<USBDrive> current;
        try {
            current = drive(chosen.id);
        } catch (const std::exception&) {
            current.reset();
        }
        if (!current || *current != chosen) return false;
        if (ejectTool(chosen, udisks)) return true;
        try {
            unmountAll(chosen, udisks);
        } catch (const std::exception&) {
            // The next attempt finds out whether anything is still mounted.
        }
        dependencies_.pause();
    }
    return false;
}

bool USBWriter::ejectTool(const USBDrive& chosen, bool udisks) const {
    // Ejecting targets the whole disk by its id, not a partition or a mount source.
    const std::string device = "/dev/" + chosen.id;
    return udisks ? toolSucceeds(dependencies_.tools.udisksctl,
                                 {"power-off", "--block-device", device, "--no-user-interaction"})
                  : toolSucceeds(dependencies_.tools.eject, {device});
}

}  // namespace tarnelsetup
