// Opening /dev/<id> for the raw write, shared by the direct route and the open helper, and the proof that an
// open descriptor is that whole disk with the expected disk sequence number. Every errno is translated here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tarnelsetup/raw_device.h"

namespace tarnelsetup {

// Read-write, exclusive, direct I/O (without it only when the device refuses direct I/O), close-on-exec.
// EBUSY is unmountFailed; a missing device noDrive; a refusal notAuthorized; anything else std::system_error.
UniqueFd openWholeDisk(const std::string& id);

// Throws notAuthorized when `fd` is not a block device, driveChanged when it is not /sys/block/<id>'s device or
// its disk sequence number is not `diskSequence`.
void checkOpenedDisk(int fd, const std::string& id, std::uint64_t diskSequence, const std::filesystem::path& sysBlock);

}  // namespace tarnelsetup
