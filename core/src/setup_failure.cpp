/*
 * Maps each SetupFailure to a stable code string and a user-facing message through one table, and
 * maps a code back to its failure. SetupError carries the failure and uses the message as what().
 * fail throws that error, so callers can leave with one call.
 */
#include "tarnelsetup/setup_failure.h"

#include <array>
#include <utility>

namespace tarnelsetup {
namespace {

struct FailureRow {
    SetupFailure failure;
    std::string_view code;
    std::string_view message;
};

// Rows are looked up by the enumerator's numeric value, so their order must follow SetupFailure's
// declaration order from 0. A new enumerator needs a row at the same position and a larger array
// size.
constexpr std::array<FailureRow, 12> kRows{{
    {SetupFailure::invalidConfiguration, "invalidConfiguration",
     "Check the Tarnel name, enrollment and Wi-Fi settings."},
    {SetupFailure::expiredTicket, "expiredTicket", "The installer activation window expired. Create a fresh ticket."},
    {SetupFailure::reinstallNotAuthorized, "reinstallNotAuthorized",
     "This enrollment ticket does not allow repeat installation. Create a new ticket with repeat installation "
     "enabled."},
    {SetupFailure::unsupportedImage, "unsupportedImage", "Choose the supported Ubuntu Server image for this target."},
    {SetupFailure::checksumMismatch, "checksumMismatch", "The Ubuntu image does not match the verified release catalog."},
    {SetupFailure::missingTools, "missingTools", "Preparation tools are unavailable. Rebuild or reinstall Tarnel Setup."},
    {SetupFailure::corruptPayload, "corruptPayload", "The bundled Tarnel payload failed its integrity check."},
    {SetupFailure::outputExists, "outputExists", "The output already exists. Choose a new filename."},
    {SetupFailure::insufficientSpace, "insufficientSpace", "There is not enough free space to prepare the image."},
    {SetupFailure::preparationFailed, "preparationFailed", "Image preparation failed. The source image was not changed."},
    {SetupFailure::cancelled, "cancelled", "Preparation cancelled. Temporary output was removed."},
    {SetupFailure::downloadFailed, "downloadFailed", "Ubuntu download failed. Retry or choose a verified local ISO."},
}};

// The table is indexed directly by enumerator value and relies on the row order above.
const FailureRow& row(SetupFailure failure) { return kRows[static_cast<std::size_t>(failure)]; }

}  // namespace

std::string_view code(SetupFailure failure) { return row(failure).code; }

std::string_view userMessage(SetupFailure failure) { return row(failure).message; }

// This is a linear scan with exact, case-sensitive comparison. An unknown code returns nullopt
// rather than throwing.
std::optional<SetupFailure> setupFailureFromCode(std::string_view code) {
    for (const auto& r : kRows) {
        if (r.code == code) return r.failure;
    }
    return std::nullopt;
}

// Because what() returns the user message, whoever prints the exception shows that message.
SetupError::SetupError(SetupFailure failure) : std::runtime_error(std::string(userMessage(failure))), failure_(failure) {}

void fail(SetupFailure failure) { throw SetupError(failure); }

}  // namespace tarnelsetup
