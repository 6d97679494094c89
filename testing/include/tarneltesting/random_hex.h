// Random lower-case hex text for test names and identifiers that must never meet another run's.
#pragma once

#include <cstddef>
#include <string>

namespace tarneltesting {

// 2 * `bytes` lower-case hex digits from the system's random source. Thread-safe.
std::string randomHex(std::size_t bytes);

}  // namespace tarneltesting
