// The current time as the records' checks see it. Checks take the time as an argument, and services that read
// it take a Clock through their constructor, so a test can pin "now" to the microsecond.
//
// Timestamp counts microseconds, which covers every four-digit year of an internet date-time without overflow
// (nanoseconds would not reach past the year 2262).
#pragma once

#include <chrono>
#include <functional>

namespace tarnelsetup {

using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;

using Clock = std::function<Timestamp()>;

// The system's wall clock.
Clock systemClock();

}  // namespace tarnelsetup
