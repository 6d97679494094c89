// failureOf: runs a check and returns the SetupFailure it threw, or no value when it returned normally, so
// table tests compare one optional per row.
#pragma once

#include <optional>
#include <ostream>

#include "tarnelsetup/setup_failure.h"

namespace tarneltesting {

template <typename Check>
std::optional<tarnelsetup::SetupFailure> failureOf(Check&& check) {
    try {
        check();
    } catch (const tarnelsetup::SetupError& error) {
        return error.failure();
    }
    return std::nullopt;
}

}  // namespace tarneltesting

namespace tarnelsetup {

// Readable failure codes in assertion messages.
inline std::ostream& operator<<(std::ostream& out, SetupFailure failure) {
    return out << code(failure);
}

}  // namespace tarnelsetup
