// The copy and read-back passes of a USB write (USBWriter::write's step 9).
//
// Copies `total` bytes of `image` to the start of `device` in 4 MiB chunks (the last raised to whole 512-byte
// blocks with zeros), flushes once, reads the same blocks back and returns the image's SHA-256 text when the read
// back matches it and, if given, the expected digest. Hashing of one chunk overlaps the device transfer of its
// neighbour; at most two 4 MiB buffers are held whatever the image size.
//
// Events (writing, fraction) and (verifying, fraction) are sent on the caller's thread, one per chunk, in order.
// The cancellation is checked before every chunk of both passes (cancelled). Failures: writeFailed (short image,
// short device write, flush), verifyFailed (a device cache that cannot be dropped, short read-back, digest
// mismatch); an image that cannot be opened or read is std::system_error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/usb_write.h"

namespace tarnelsetup {

std::string copyAndVerify(const std::filesystem::path& image, std::int64_t total, int device,
                          const std::optional<std::string>& expectedSHA256, const Cancellation& cancellation,
                          const std::function<void(const USBWriteEvent&)>& onEvent);

}  // namespace tarnelsetup
