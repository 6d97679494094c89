// The open helper's exit statuses, shared by the helper and HelperDeviceOpener, so that a failure of the open
// itself reaches the writer as the same USBWriterError the direct route gives. Never 126 or 127: those are
// pkexec's own.
#pragma once

#include <optional>
#include <utility>

#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup {

inline constexpr int kHelperSent = 0;
// A request refused outright (bad arguments, a name the rules never admit, no socket to answer on), and an
// open the system refused (notAuthorized).
inline constexpr int kHelperRefused = 1;

inline constexpr std::pair<int, USBWriterError> kHelperFailures[] = {
    {2, USBWriterError::unmountFailed},
    {3, USBWriterError::noDrive},
    {4, USBWriterError::driveChanged},
};

// The status for a disk that is not the chosen eligible drive now, or for a failure of the open or of the
// check after it.
inline int helperStatus(USBWriterError error) {
    for (const auto& [status, failure] : kHelperFailures) {
        if (failure == error) return status;
    }
    return kHelperRefused;
}

// The failure a status stands for; none for success, a refusal or a status the helper never gives.
inline std::optional<USBWriterError> helperFailure(int status) {
    for (const auto& [known, failure] : kHelperFailures) {
        if (known == status) return failure;
    }
    return std::nullopt;
}

}  // namespace tarnelsetup
