// DriveService: the USB drives an installer may be written to, and the write itself (with read-back and
// eject). The production one is the core's USBWriter.
//
// Both calls block (child processes, the authorisation prompt, device I/O): call them from pool work only.
// They may run concurrently. write() sends its events on its own thread, in order, and stops with
// USBWriterError::cancelled once `cancellation` is set. Failures: tarnelsetup::USBWriterException, and for
// drives() whatever listing throws.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/usb_drive.h"
#include "tarnelsetup/usb_write.h"

namespace tarnelapp {

class DriveService {
  public:
    virtual ~DriveService() = default;
    // The writable external USB drives, sorted by id.
    virtual std::vector<tarnelsetup::USBDrive> drives() = 0;
    virtual tarnelsetup::USBWriteResult write(
        const std::filesystem::path& image, const tarnelsetup::USBDrive& drive,
        const std::optional<std::string>& expectedSHA256, const tarnelsetup::Cancellation& cancellation,
        const std::function<void(const tarnelsetup::USBWriteEvent&)>& onEvent) = 0;
};

}  // namespace tarnelapp
