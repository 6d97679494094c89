/*
 * Converts between QDateTime and CVDate, whose count the code treats as seconds since the epoch.
 */
#include "corvanedesign/cv_date.h"

#include <cmath>

namespace corvanedesign {

namespace {

// Milliseconds QDateTime can carry without overflow in its own arithmetic.
constexpr double kMillisecondLimit = 9.2e18;

}  // namespace

std::optional<CVDate> cvDateFromQDateTime(const QDateTime& dateTime) {
    // An invalid QDateTime gives nullopt rather than some time near the epoch.
    if (!dateTime.isValid()) {
        return std::nullopt;
    }
    return cvDateFromSeconds(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

QDateTime cvDateToQDateTime(CVDate date) {
    // Rounds to the nearest millisecond. Infinite, NaN or out-of-range dates give an invalid
    // QDateTime.
    const double milliseconds = std::round(date.time_since_epoch().count() * 1000.0);
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > kMillisecondLimit) {
        return {};
    }
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds));
}

}  // namespace corvanedesign
