/*
 * Converts the reading of the clock in the model's ports to a UTC QDateTime with millisecond
 * precision, so time-based texts follow that clock rather than the system one.
 */
#include "tarnelsetupui/model_now.h"

#include <QTimeZone>

#include <chrono>

namespace tarnelsetup::ui {

QDateTime modelNow(const tarnelapp::SetupModel& model) {
    const auto since = model.ports().clock->now().time_since_epoch();
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count(), QTimeZone::utc());
}

}  // namespace tarnelsetup::ui
