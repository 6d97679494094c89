// runUntil: turns the event loop until `condition` holds, looking at it again after every event and every few
// milliseconds. Returns false if it still does not hold after a generous guard time, which only a fault
// reaches (the tests never rely on time passing).
#pragma once

#include <functional>

namespace tarnelapp {
class SetupModel;
}

namespace tarnelapp::testing {

bool runUntil(const std::function<bool()>& condition);
// Until the model has nothing waiting: no spawned task, pool work or pause outstanding.
bool settle(SetupModel& model);

}  // namespace tarnelapp::testing
