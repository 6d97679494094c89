// SetupClock: the model's time. now() is the wall clock that dates and elapsed times are taken from; alarm()
// measures a pause on a continuous clock, so time the computer spends asleep counts towards it.
//
// Called on the main thread only; an alarm rings on the main thread, from the event loop, never inside
// alarm() itself. Dropping the Alarm before it rings cancels it. Tests use FakeClock (tests/support), whose
// time moves only when the test says.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "tarnelsetup/clock.h"

namespace tarnelapp {

class Alarm {
  public:
    virtual ~Alarm() = default;
};

class SetupClock {
  public:
    virtual ~SetupClock() = default;
    virtual tarnelsetup::Timestamp now() const = 0;
    // Calls `ring` once, `delay` from now, unless the returned alarm is dropped first.
    virtual std::unique_ptr<Alarm> alarm(std::chrono::milliseconds delay, std::function<void()> ring) = 0;
};

}  // namespace tarnelapp
