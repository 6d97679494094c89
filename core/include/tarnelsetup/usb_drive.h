// USBDrive and USBWriterError: the records of the USB writer.
//
// A USBDrive names one whole external USB disk as it was listed. Two values are equal only when all five fields
// are equal; because `mediaID` is the kernel's disk sequence number, a stick re-plugged under the same name, or
// another device that receives the name, compares unequal, which is how the writer notices a changed drive.
//
// USBWriterError is the failure of the whole USB writer (listing, write, verification), thrown as
// USBWriterException whose what() is the case's user sentence.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnelsetup {

struct USBDrive {
    std::string id;            // kernel name of the whole disk, such as sdb
    std::string name;          // display name
    std::int64_t bytes = 0;    // capacity, 1 to 2,000,000,000,000
    std::string bus;           // "USB", else "External"
    std::uint64_t mediaID = 0; // disk sequence number

    bool operator==(const USBDrive&) const = default;
};

enum class USBWriterError {
    noDrive,
    driveChanged,
    tooSmall,
    notAuthorized,
    unmountFailed,
    writeFailed,
    verifyFailed,
    cancelled,
};

std::string_view code(USBWriterError error);
std::string_view userMessage(USBWriterError error);

class USBWriterException : public std::runtime_error {
public:
    explicit USBWriterException(USBWriterError error);
    USBWriterError error() const { return error_; }

private:
    USBWriterError error_;
};

// Throws USBWriterException(error).
[[noreturn]] void fail(USBWriterError error);

}  // namespace tarnelsetup
