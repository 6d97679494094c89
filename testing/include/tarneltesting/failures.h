// The SetupFailure an action throws, for table tests that compare it with an expected case.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "tarnelsetup/setup_failure.h"

namespace tarneltesting {

// The case of the SetupError that `action` throws; no value when it returns normally. Other exceptions pass.
std::optional<tarnelsetup::SetupFailure> failureOf(const std::function<void()>& action);

}  // namespace tarneltesting

namespace tarnelsetup {

// Failure codes instead of numbers in assertion messages.
inline std::ostream& operator<<(std::ostream& out, SetupFailure failure) { return out << code(failure); }

}  // namespace tarnelsetup
