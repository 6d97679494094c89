/*
 * cancel sets a flag under a mutex. isCancelled reads it from any thread, and check turns a set
 * flag into the cancelled failure.
 */
#include "tarnelsetup/cancellation.h"

#include "tarnelsetup/setup_failure.h"

namespace tarnelsetup {

void Cancellation::cancel() {
    std::lock_guard guard(lock_);
    stopped_ = true;
}

bool Cancellation::isCancelled() const {
    std::lock_guard guard(lock_);
    return stopped_;
}

void Cancellation::check() const {
    if (isCancelled()) fail(SetupFailure::cancelled);
}

}  // namespace tarnelsetup
