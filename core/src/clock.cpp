/*
 * The system clock's current time, rounded down to whole microseconds.
 */
#include "tarnelsetup/clock.h"

namespace tarnelsetup {

Clock systemClock() {
    return [] { return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now()); };
}

}  // namespace tarnelsetup
