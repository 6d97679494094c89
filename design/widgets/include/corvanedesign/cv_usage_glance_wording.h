// CVUsageGlanceWording: the short texts of a usage glance (window, used share, reset, duration, pace). Pure
// functions of their arguments and of the current locale and time zone (clock times only); any thread.
// Numbers are whole and written in plain digits. No function fails: not-a-number and infinite inputs give
// the safe text each function names.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "corvanedesign/cv_date.h"
#include "corvanedesign/cv_usage_pace.h"

namespace corvanedesign {

class CVUsageGlanceWording {
  public:
    CVUsageGlanceWording() = delete;

    // "weekly window", "2-week window", "daily window", "3-day window", "1-hour window", "36-hour window",
    // "90-minute window"; nothing under one minute.
    static std::optional<QString> windowText(std::optional<std::int64_t> minutes);

    // "42% of weekly window", "<1% used", "Unused", "Unused of daily window". Not-a-number is unused and the
    // share stops at 100%.
    static QString usedText(double fraction, std::optional<std::int64_t> windowMinutes);

    // "no reset data", "resets any moment" or "resets 3:41 PM · in 2h 5m".
    static QString resetText(std::optional<CVDate> resetsAt, CVDate now);

    // Time of day in the locale's short format and the local time zone; empty for a moment no calendar
    // holds (not a number, infinite).
    static QString clockText(CVDate date);

    // "0m", "under a minute", "59m", "1h 1m", "1d 1h", the smaller unit cut, never rounded up. Not-a-number
    // and negative counts give "0m"; counts beyond 64 bits saturate at the largest 64-bit number of days.
    static QString durationText(double seconds);

    static QString paceText(const CVUsagePace& pace);
    static QString paceDetailText(const CVUsagePace& pace);
};

}  // namespace corvanedesign
