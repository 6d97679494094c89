// The model's "now" as a QDateTime (UTC), from its clock port, so the screens' relative times follow the same
// clock as the model (a fake one in tests and the screens program). Main thread.
#pragma once

#include <QDateTime>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

QDateTime modelNow(const tarnelapp::SetupModel& model);

}  // namespace tarnelsetup::ui
