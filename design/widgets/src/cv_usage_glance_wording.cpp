/*
 * Produces the English wording for usage glances. This covers the length of the usage window, the
 * share used, when the allowance resets and how long remains, and the pace judgement with its
 * projected run-out time. Clock times use the default locale's short time format with any seconds
 * removed. Durations and counts use plain digits.
 */
#include "corvanedesign/cv_usage_glance_wording.h"

#include <QLocale>
#include <cmath>

#include "whole_number.h"

namespace corvanedesign {

namespace {

// Minutes in a week, day and hour. windowText tests them from largest to smallest, so a window is
// named in the largest unit that divides it exactly.
constexpr std::int64_t kMinutesPerWeek = 10080;
constexpr std::int64_t kMinutesPerDay = 1440;
constexpr std::int64_t kMinutesPerHour = 60;

QString numbered(std::int64_t count, const char* rest) {
    return QString::number(count) + QLatin1StringView(rest);
}

// The locale's short time format without seconds or their fractions: some locales (C among them) write
// seconds in their short format. The separator before the seconds goes with them; quoted text stays.
QString shortTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quote marks are kept in the output and toggle whether letters are literal. A quoted 's'
        // is never removed.
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && (c == u's' || c == u'z')) {
            // Removes the separator that led into the seconds. For example, "HH:mm:ss" drops ':'
            // at the first 's', skips the second 's' and gives "HH:mm". "h:mm:ss AP" gives "h:mm
            // AP".
            while (!kept.isEmpty() && !kept.back().isLetter() && !kept.back().isSpace() &&
                   kept.back() != u'\'') {
                kept.chop(1);
            }
            continue;
        }
        kept.append(c);
    }
    return kept.trimmed();
}

}  // namespace

std::optional<QString> CVUsageGlanceWording::windowText(std::optional<std::int64_t> minutes) {
    // A missing window, or one shorter than a minute, gives no window wording.
    if (!minutes || *minutes < 1) {
        return std::nullopt;
    }
    const std::int64_t m = *minutes;
    // Examples: 10080 reads "weekly window" and 20160 reads "2-week window". 2880 reads "2-day
    // window", 90 reads "90-minute window" and 300 reads "5-hour window". Because weeks are tested
    // first, 10080 never reads "7-day window".
    if (m % kMinutesPerWeek == 0) {
        return m == kMinutesPerWeek ? QStringLiteral("weekly window")
                                    : numbered(m / kMinutesPerWeek, "-week window");
    }
    if (m % kMinutesPerDay == 0) {
        return m == kMinutesPerDay ? QStringLiteral("daily window")
                                   : numbered(m / kMinutesPerDay, "-day window");
    }
    if (m % kMinutesPerHour != 0) {
        return numbered(m, "-minute window");
    }
    // The single hour is written "1-hour window", unlike the single week and day.
    return m == kMinutesPerHour ? QStringLiteral("1-hour window")
                                : numbered(m / kMinutesPerHour, "-hour window");
}

QString CVUsageGlanceWording::usedText(double fraction, std::optional<std::int64_t> windowMinutes) {
    // The share is worked out in percent. Not-a-number, zero and negative fractions all fail the
    // test below and read "Unused".
    const double percent = fraction * 100;
    QString share;
    if (!(percent > 0)) {
        share = QStringLiteral("Unused");
    } else {
        // The share is capped at 100 before it is rounded. A positive share that rounds to 0 shows
        // as "<1%" rather than "0%".
        const std::int64_t whole = roundedWholeNumber(std::min(percent, 100.0));
        share = whole == 0 ? QStringLiteral("<1%") : numbered(whole, "%");
    }
    // With a window the result reads like "37% of 5-hour window". Without one it reads "37% used",
    // or just "Unused".
    if (const auto window = windowText(windowMinutes)) {
        return share + QStringLiteral(" of ") + *window;
    }
    return percent > 0 ? share + QStringLiteral(" used") : share;
}

QString CVUsageGlanceWording::resetText(std::optional<CVDate> resetsAt, CVDate now) {
    if (!resetsAt) {
        return QStringLiteral("no reset data");
    }
    const double left = (*resetsAt - now).count();
    // A reset that is past, now, or not-a-number away reads "resets any moment". This is the case
    // for the glance row's NaN now.
    if (!(left > 0)) {
        return QStringLiteral("resets any moment");
    }
    // Example: a reset 5400 seconds away at 14:30 reads "resets 14:30 · in 1h 30m".
    return QStringLiteral("resets ") + clockText(*resetsAt) + QStringLiteral(" \u00B7 in ") +
           durationText(left);
}

QString CVUsageGlanceWording::clockText(CVDate date) {
    const QDateTime dateTime = cvDateToQDateTime(date);
    // A date that doesn't convert to a valid QDateTime gives an empty clock text.
    if (!dateTime.isValid()) {
        return {};
    }
    const QLocale locale;
    return locale.toString(dateTime.time(), shortTimeFormat(locale));
}

QString CVUsageGlanceWording::durationText(double seconds) {
    // The seconds are rounded to a whole number and then cut into at most two units. For example,
    // 30 reads "under a minute", 5400 reads "1h 30m", 7200 reads "2h" and 90000 reads "1d 1h".
    // Anything rounding to 0 or below reads "0m".
    const std::int64_t n = roundedWholeNumber(seconds);
    if (n <= 0) {
        return QStringLiteral("0m");
    }
    if (n < 3600) {
        const std::int64_t minutes = n / 60;
        return minutes == 0 ? QStringLiteral("under a minute") : numbered(minutes, "m");
    }
    if (n < 86400) {
        const std::int64_t hours = n / 3600;
        const std::int64_t minutes = n % 3600 / 60;
        return minutes == 0 ? numbered(hours, "h") : numbered(hours, "h ") + numbered(minutes, "m");
    }
    const std::int64_t days = n / 86400;
    const std::int64_t hours = n % 86400 / 3600;
    return hours == 0 ? numbered(days, "d") : numbered(days, "d ") + numbered(hours, "h");
}

QString CVUsageGlanceWording::paceText(const CVUsagePace& pace) {
    switch (pace.state()) {
        case CVUsagePace::State::plentyLeft:
            return QStringLiteral("Plenty left");
        case CVUsagePace::State::onPace:
            return QStringLiteral("On pace");
        case CVUsagePace::State::runningHot:
            // Running hot names a run-out time only when the pace projected one.
            if (const auto exhaustsAt = pace.exhaustsAt()) {
                return QStringLiteral("Running hot \u2014 at this rate you run out around ") +
                       clockText(*exhaustsAt);
            }
            return QStringLiteral("Running hot");
        case CVUsagePace::State::willRunOut:
            return QStringLiteral("Will run out before reset");
        case CVUsagePace::State::unknown:
            return QStringLiteral("Pace unknown");
    }
    // Reached only for a state value outside the enumerators.
    return {};
}

// Longer wording for a detail view. It explains the unknown state, and gives the run-out time for
// willRunOut when one was projected. Every other case reuses paceText.
QString CVUsageGlanceWording::paceDetailText(const CVUsagePace& pace) {
    if (pace.state() == CVUsagePace::State::unknown) {
        return QStringLiteral("Not enough of this window has passed to say.");
    }
    if (pace.state() == CVUsagePace::State::willRunOut) {
        if (const auto exhaustsAt = pace.exhaustsAt()) {
            return QStringLiteral("Will run out before reset \u2014 at this rate around ") +
                   clockText(*exhaustsAt);
        }
    }
    return paceText(pace);
}

}  // namespace corvanedesign
