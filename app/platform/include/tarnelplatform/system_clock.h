// SystemClock: the wall clock for dates, and alarms on CLOCK_BOOTTIME (a timerfd watched by the main event
// loop), so a pause counts the time the computer spends asleep. Main thread; an alarm rings from the event
// loop.
#pragma once

#include "tarnelapp/setup_clock.h"

namespace tarnelplatform {

class SystemClock : public tarnelapp::SetupClock {
  public:
    tarnelsetup::Timestamp now() const override;
    std::unique_ptr<tarnelapp::Alarm> alarm(std::chrono::milliseconds delay,
                                            std::function<void()> ring) override;
};

}  // namespace tarnelplatform
