/*
 * Maps each USBWriterError to a stable code string and a user-facing message through one table.
 * USBWriterException carries that message as its what() text. The table is indexed by the enum's
 * numeric value, so its rows must stay in enum order, one row for each enumerator.
 */
#include "tarnelsetup/usb_drive.h"

#include <array>

namespace tarnelsetup {
namespace {

struct ErrorRow {
    USBWriterError error;
    std::string_view code;
    std::string_view message;
};

constexpr std::array<ErrorRow, 8> kRows{{
    {USBWriterError::noDrive, "noDrive", "That drive is no longer connected."},
    {USBWriterError::driveChanged, "driveChanged", "The drive changed after you chose it. Choose it again."},
    {USBWriterError::tooSmall, "tooSmall", "The installer doesn't fit on that drive."},
    {USBWriterError::notAuthorized, "notAuthorized", "The system didn't allow writing to the drive."},
    {USBWriterError::unmountFailed, "unmountFailed", "The drive is in use. Close anything using it and try again."},
    {USBWriterError::writeFailed, "writeFailed", "Writing the USB failed. Try another port or drive."},
    {USBWriterError::verifyFailed, "verifyFailed",
     "The USB didn't match the installer when read back. Write it again or use another drive."},
    {USBWriterError::cancelled, "cancelled",
     "Writing was cancelled. The USB is incomplete; write it again before using it."},
}};

// The error's numeric value must be below the table's eight rows; no bounds check is made here.
const ErrorRow& row(USBWriterError error) { return kRows[static_cast<std::size_t>(error)]; }

}  // namespace

std::string_view code(USBWriterError error) { return row(error).code; }

std::string_view userMessage(USBWriterError error) { return row(error).message; }

USBWriterException::USBWriterException(USBWriterError error)
    : std::runtime_error(std::string(userMessage(error))), error_(error) {}

// Always throws and never returns, so callers can use it as a one-line guard.
void fail(USBWriterError error) { throw USBWriterException(error); }

}  // namespace tarnelsetup
