/*
 * Collects output under a mutex up to kCapacity bytes. Anything past capacity is dropped, and
 * bytes returns a copy.
 */
#include "tarnelsetup/bounded_output.h"

#include <algorithm>

namespace tarnelsetup {

void BoundedOutput::append(std::string_view chunk) {
    std::lock_guard guard(lock_);
    const std::size_t room = kCapacity - storage_.size();
    storage_.append(chunk.substr(0, std::min(room, chunk.size())));
}

std::string BoundedOutput::bytes() const {
    std::lock_guard guard(lock_);
    return storage_;
}

}  // namespace tarnelsetup
