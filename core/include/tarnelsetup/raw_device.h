// Authorised opening of a drive's whole raw device for the USB writer.
//
// RawDeviceOpener::open returns a descriptor open read-write and exclusive (O_EXCL: nothing else may hold the
// disk or mount one of its partitions) on /dev/<id>, with direct I/O where the device allows it, after
// proving that the descriptor is that whole disk and that its disk sequence number is still the drive's
// `mediaID`.
//
// Two routes, one contract:
// - DirectDeviceOpener, for a process that is already privileged, opens the device itself; nothing there
//   waits, so it does not look at the cancellation.
// - HelperDeviceOpener starts the open helper through a launcher (pkexec by default) with the disk name and
//   the expected sequence number. The helper checks the disk again on its own, opens it and passes the
//   descriptor back with SCM_RIGHTS over a socket pair whose end is its standard output (pkexec closes every
//   other inherited descriptor). Launcher exit 126 (the user dismissed the prompt) is
//   USBWriterError::cancelled; the helper's finding that the disk is no longer an eligible drive (noDrive) or
//   no longer the chosen one (driveChanged), and its own failure of the open (the same cases, or
//   unmountFailed), pass on as that case; 127 or any other failure, or an exit without a descriptor, is
//   notAuthorized. The helper never exits with 126 or 127. The prompt stands as long as the user leaves it,
//   so every wait on the launcher also watches the run's cancellation: once it is set, the opener closes its
//   end, sends the launcher the terminate signal (pkexec runs as this user until it starts the helper),
//   leaves it to be collected in the background and fails with cancelled within a fraction of a second.
//
// Failures are USBWriterException: cancelled, notAuthorized, driveChanged (another disk now answers to the
// name), noDrive (the device is gone), unmountFailed (the disk is busy). A launcher that cannot be started is
// passed on as std::system_error. Blocking; safe to call from any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/drive_inventory.h"
#include "tarnelsetup/unique_fd.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup {

class RawDeviceOpener {
public:
    virtual ~RawDeviceOpener() = default;
    virtual UniqueFd open(const USBDrive& drive, const Cancellation& cancellation) = 0;
};

class DirectDeviceOpener : public RawDeviceOpener {
public:
    explicit DirectDeviceOpener(std::filesystem::path sysBlock = "/sys/block");
    UniqueFd open(const USBDrive& drive, const Cancellation& cancellation) override;

private:
    std::filesystem::path sysBlock_;
};

// The program that starts the helper, and the arguments before the helper's own two (disk name, sequence number).
struct HelperLauncher {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};

// pkexec running the installed helper.
HelperLauncher pkexecLauncher();

class HelperDeviceOpener : public RawDeviceOpener {
public:
    explicit HelperDeviceOpener(HelperLauncher launcher, std::filesystem::path sysBlock = "/sys/block");
    UniqueFd open(const USBDrive& drive, const Cancellation& cancellation) override;

private:
    HelperLauncher launcher_;
    std::filesystem::path sysBlock_;
};

// Direct when this process is privileged, else the helper through pkexec.
std::shared_ptr<RawDeviceOpener> defaultDeviceOpener();

// One receive of one descriptor from `socket`; none when nothing, something other than exactly one descriptor,
// or a truncated control message arrived (a descriptor that did arrive is then closed).
std::optional<UniqueFd> receiveDescriptor(int socket);

// The open helper's whole run: argv[1] the disk name, argv[2] the expected disk sequence number; standard
// output must be a socket. Returns the exit status: 0 when the descriptor was sent, a status of its own for a
// disk that is not an eligible drive now (noDrive) or not the chosen one (driveChanged) and for each failure
// of the open (unmountFailed, noDrive, driveChanged), 1 for every other refusal.
int runUSBOpenHelper(int argc, const char* const argv[], const DriveInventory& inventory);

}  // namespace tarnelsetup
