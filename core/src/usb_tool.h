// Running the disk tools of the USB writer (lsblk, umount, udisksctl, eject) and starting its open helper: by
// absolute path with an argument array, never a shell, under one fixed environment.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tarnelsetup/drive_inventory.h"

namespace tarnelsetup {

// PATH and the C locale, nothing else.
const std::vector<std::string>& usbToolEnvironment();

inline constexpr std::size_t kUSBToolOutputCap = 4 * 1024 * 1024;

struct USBToolOutput {
    bool succeeded = false;   // exited with status 0
    bool truncated = false;   // printed more than the cap
    std::string output;       // standard output, at most the cap
};

// Runs the tool to its end with standard error discarded; what something the tool left running writes more
// than 3 s after the tool's end is not waited for. A tool still running after `timeLimit` is stopped with its
// process group and the run has not succeeded. Throws std::system_error when it cannot be started.
USBToolOutput runUSBTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                         std::size_t outputCap = kUSBToolOutputCap,
                         std::chrono::milliseconds timeLimit = kDiskToolTimeLimit);

// True when the tool ran and exited with status 0 within `timeLimit`; a tool that cannot be started counts as
// failed.
bool usbToolSucceeds(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds timeLimit);

}  // namespace tarnelsetup
