/*
 * Runs an action and returns the failure carried by a SetupError it throws, or no value; other
 * exceptions pass through.
 */
#include "tarneltesting/failures.h"

namespace tarneltesting {

std::optional<tarnelsetup::SetupFailure> failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const tarnelsetup::SetupError& error) {
        return error.failure();
    }
    return std::nullopt;
}

}  // namespace tarneltesting
