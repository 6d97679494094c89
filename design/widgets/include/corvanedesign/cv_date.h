// CVDate: a moment as seconds since the Unix epoch, with fractions, as the widgets' wording measures it.
// A double on purpose: hosts may hand in any value, not-a-number and infinities included, and every
// function that takes a CVDate answers those with its safe text instead of undefined behaviour.
// Pure values; any thread.
#pragma once

#include <QDateTime>
#include <chrono>
#include <optional>

namespace corvanedesign {

using CVSeconds = std::chrono::duration<double>;
using CVDate = std::chrono::time_point<std::chrono::system_clock, CVSeconds>;

inline CVDate cvDateFromSeconds(double secondsSinceEpoch) {
    return CVDate(CVSeconds(secondsSinceEpoch));
}

// An invalid QDateTime (QML's default date) is an absent date.
std::optional<CVDate> cvDateFromQDateTime(const QDateTime& dateTime);

// Local time; an invalid QDateTime for a moment QDateTime cannot hold (not a number, infinite, beyond the
// millisecond range of 64 bits).
QDateTime cvDateToQDateTime(CVDate date);

}  // namespace corvanedesign
