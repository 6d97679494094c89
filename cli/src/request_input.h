// Reading a request that may arrive through a pipe whose writer takes its time, or never writes at all.
#pragma once

#include <cstddef>
#include <string>

#include "tarnelsetup/cancellation.h"

namespace tarnelcli {

// At most `limit` bytes from `fd`, up to its end. Each read waits until the descriptor has bytes or its end
// (so a pipe without a writer yet is waited on, not taken as empty), and the wait looks at `cancellation` at
// least every 50 ms: a cancelled wait throws SetupError(cancelled). Read errors are std::system_error.
std::string readAwaiting(int fd, std::size_t limit, const tarnelsetup::Cancellation& cancellation);

}  // namespace tarnelcli
