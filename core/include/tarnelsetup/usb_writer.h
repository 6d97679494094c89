// USBWriter: lists the external USB drives an installer may be written to, and writes an installer image onto
// one of them with authorisation, proves it by reading the medium back, and ejects it.
//
// Threads: every call blocks its thread (child processes, the authorisation prompt, device I/O); run it off any
// user-interface thread. Calls share no state and may run concurrently. The event callback runs synchronously on
// the calling thread, in order.
//
// write() touches only the chosen drive: it looks the drive up again before and after the authorised open and
// fails with driveChanged when anything about it (including its disk sequence number) differs, unmounts every
// mounted partition normally (a busy one is unmountFailed and nothing is written), and returns a result only
// when the read-back of the device equals the image and the expected digest. Cancellation is checked at the
// start, all along the wait for the authorisation prompt, and before every chunk of both passes
// (USBWriterError::cancelled); once the copy has begun, a failure leaves the drive partly overwritten. The
// eject never fails the write; `ejected` says whether it worked.
//
// Failures: USBWriterException with the cases of USBWriterError; errors listing drives (std::system_error,
// JSONDecodingError) and reading the image (std::system_error) are passed on unchanged.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/drive_inventory.h"
#include "tarnelsetup/raw_device.h"
#include "tarnelsetup/usb_drive.h"
#include "tarnelsetup/usb_write.h"

namespace tarnelsetup {

struct USBTools {
    std::filesystem::path umount = "/usr/bin/umount";
    std::filesystem::path udisksctl = "/usr/bin/udisksctl";
    std::filesystem::path eject = "/usr/bin/eject";
    // A run past it is stopped and counts as the tool failing (unmountFailed, or not ejected).
    std::chrono::milliseconds timeLimit = kDiskToolTimeLimit;
};

class USBWriter {
public:
    struct Dependencies {
        DriveInventory inventory{usbDriveRules()};
        USBTools tools;
        // Null: direct when this process is privileged, else the open helper through pkexec.
        std::shared_ptr<RawDeviceOpener> opener;
        // The wait after a failed eject attempt. Null: one second on the monotonic clock.
        std::function<void()> pause;
    };

    static constexpr int kEjectAttempts = 6;

    USBWriter();
    explicit USBWriter(Dependencies dependencies);

    std::vector<USBDrive> drives() const;
    std::optional<USBDrive> drive(std::string_view id) const;
    // Whether `id` has the shape of a whole disk this writer could ever list (nothing is run).
    bool admitsDiskName(std::string_view id) const;

    // One eject of a listed drive, as for a stick the owner is done with: a normal unmount of everything
    // mounted from it, then power-off or eject. No retry, no forced unmount; false on any failure.
    bool ejectOnce(const USBDrive& drive) const;

    USBWriteResult write(const std::filesystem::path& image, const USBDrive& drive,
                         const std::optional<std::string>& expectedSHA256, const Cancellation& cancellation,
                         const std::function<void(const USBWriteEvent&)>& onEvent) const;

private:
  bool toolSucceeds(const std::filesystem::path& tool, const std::vector<std::string>& arguments) const;
  bool udisksRuns() const;
  void unmountAll(const USBDrive& drive, bool udisks) const;
  bool eject(const USBDrive& drive, bool udisks) const;
  bool ejectTool(const USBDrive& drive, bool udisks) const;

  Dependencies dependencies_;
};

}  // namespace tarnelsetup
