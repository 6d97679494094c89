// SetupFailure: the core's one failure code.
//
// Twelve cases; the string code of each is its case name and never changes, because the command-line tool
// prints it and scripts compare it. Each case has one user sentence. Thrown as SetupError, which carries the
// case; what() is the user sentence and never holds a secret.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnelsetup {

enum class SetupFailure {
    invalidConfiguration,
    expiredTicket,
    reinstallNotAuthorized,
    unsupportedImage,
    checksumMismatch,
    missingTools,
    corruptPayload,
    outputExists,
    insufficientSpace,
    preparationFailed,
    cancelled,
    downloadFailed,
};

// The string code, equal to the case name.
std::string_view code(SetupFailure failure);

// The one user-facing sentence of the case.
std::string_view userMessage(SetupFailure failure);

// The case whose code equals `code` exactly (case-sensitive); no value for any other text.
std::optional<SetupFailure> setupFailureFromCode(std::string_view code);

class SetupError : public std::runtime_error {
public:
    explicit SetupError(SetupFailure failure);
    SetupFailure failure() const { return failure_; }

private:
    SetupFailure failure_;
};

// Throws SetupError(failure). One named way to raise a failure, so call sites read as the case.
[[noreturn]] void fail(SetupFailure failure);

}  // namespace tarnelsetup
