/*
 * Formats dates, durations and byte counts into short English texts for the UI. Dates arrive as
 * internet date-time strings that parseISODate turns into UTC QDateTime values. Text that cannot
 * be parsed yields the kNoDate placeholder. Byte sizes go through scaledByteText: base 1024 for
 * byteCountText and base 1000 for fileByteCountText.
 */
#include "tarnelsetupui/formatting.h"

#include <QDate>

#include <array>
#include <cmath>
#include <limits>

#include "tarnelsetup/internet_date.h"

namespace tarnelsetup::ui {

namespace {

const QString kNoDate = QStringLiteral("\u2014");

QString counted(qint64 value, const char* unit) {
    const QString name = QString::fromLatin1(unit);
    // Only a value of exactly 1 takes the singular. For example, counted(1, "day") is "1 day",
    // while 0 and 3 give "0 days" and "3 days".
    return QStringLiteral("%1 %2%3").arg(value).arg(name, value == 1 ? QString() : QStringLiteral("s"));
}

// Whole calendar months from `earlier` to `later` (both UTC), never negative.
qint64 wholeMonthsBetween(const QDateTime& earlier, const QDateTime& later) {
    const QDate from = earlier.date();
    const QDate to = later.date();
    qint64 months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    // The difference taken from year and month alone can overshoot. From the 31st of January to
    // the 1st of February it counts 1, but adding one month to the 31st lands past the 1st, so the
    // count drops to 0.
    if (months > 0 && earlier.addMonths(static_cast<int>(months)) > later) {
        --months;
    }
    // The count is negative only when `later` precedes `earlier`; it is clamped to 0.
    return months < 0 ? 0 : months;
}

// Units with the adaptive precision the desktop's size texts use: none below a megabyte, one digit for
// megabytes, two above; trailing zeros dropped.
QString scaledByteText(double bytes, double base) {
    static constexpr std::array<const char*, 6> kUnits = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < base) {
        // Below one base unit the whole count is shown, e.g. 512 gives "512 bytes".
        const auto whole = static_cast<qint64>(bytes);
        return counted(whole, "byte");
    }
    double value = bytes / base;
    std::size_t unit = 0;
    // Divides until the value is below base or EB is reached. For example, 3,500,000 bytes at base
    // 1000 starts as 3500 KB and ends as 3.5 MB.
    while (unit + 1 < kUnits.size() && value >= base) {
        value /= base;
        ++unit;
    }
    auto digitsOf = [](std::size_t u) { return u == 0 ? 0 : (u == 1 ? 1 : 2); };
    // A value that rounds up to a whole next unit is shown in that unit ("1 MB", not "1024 KB").
    const double scale = std::pow(10.0, digitsOf(unit));
    // For example, 1,048,500 bytes at base 1024 is about 1023.93 KB. That rounds to 1024 with zero
    // digits, so the value moves to MB as 0.99993, which prints "1.0" and trims to "1 MB".
    if (unit + 1 < kUnits.size() && std::round(value * scale) / scale >= base) {
        value /= base;
        ++unit;
    }
    const int digits = digitsOf(unit);
    QString number = QString::number(value, 'f', digits);
    // Trimming happens only after a decimal point, so "100" keeps its zeros while "2.50" becomes
    // "2.5" and "3.0" becomes "3".
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0'))) {
            number.chop(1);
        }
        if (number.endsWith(QLatin1Char('.'))) {
            number.chop(1);
        }
    }
    return number + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

}  // namespace

std::optional<QDateTime> parseISODate(const QString& text) {
    const auto instant = parseInternetDateTime(text.toStdString());
    if (!instant) {
        return std::nullopt;
    }
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(instant->time_since_epoch()).count();
    // The instant is kept to millisecond precision, in UTC.
    return QDateTime::fromMSecsSinceEpoch(millis, QTimeZone::utc());
}

QString relativeDateText(const QString& text, const QDateTime& now) {
    const auto date = parseISODate(text);
    if (!date) {
        return kNoDate;
    }
    const QDateTime current = now.toUTC();
    const bool future = *date > current;
    // The two instants are ordered so every difference below is non-negative; `future` chooses the
    // wording.
    const QDateTime earlier = future ? current : *date;
    const QDateTime later = future ? *date : current;
    const qint64 seconds = earlier.secsTo(later);
    const qint64 days = seconds / 86400;
    const qint64 months = wholeMonthsBetween(earlier, later);
    QString phrase;
    // Picks the largest unit with at least one whole step. For example, 10 days gives "1 week",
    // and 14 whole months gives "1 year".
    if (months >= 12) {
        phrase = counted(months / 12, "year");
    } else if (months >= 1) {
        phrase = counted(months, "month");
    } else if (days >= 7) {
        phrase = counted(days / 7, "week");
    } else if (days >= 1) {
        phrase = counted(days, "day");
    } else if (seconds >= 3600) {
        phrase = counted(seconds / 3600, "hour");
    } else if (seconds >= 60) {
        phrase = counted(seconds / 60, "minute");
    } else {
        phrase = counted(seconds, "second");
    }
    // A past difference of 90 seconds gives "1 minute ago". A zero difference takes the "in" form,
    // "in 0 seconds".
    return future || seconds == 0 ? QStringLiteral("in ") + phrase : phrase + QStringLiteral(" ago");
}

QString dateTimeText(const QString& text, const QTimeZone& zone) {
    const auto date = parseISODate(text);
    if (!date) {
        return kNoDate;
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Converted to the given zone and formatted with a fixed US English locale, so month names and
    // AM/PM don't follow the system locale.
    return english.toString(date->toTimeZone(zone), QStringLiteral("MMM d, yyyy 'at' h:mm AP"));
}

std::optional<QString> byteCountText(std::optional<double> bytes) {
    // 2^63 itself is outside the signed range; NaN fails the first comparison.
    if (!bytes || !(*bytes > 0) || *bytes >= 9223372036854775808.0) {
        return std::nullopt;
    }
    // The fraction is dropped before formatting.
    return scaledByteText(std::trunc(*bytes), 1024.0);
}

QString fileByteCountText(qint64 bytes) {
    // Negative counts are shown as "0 bytes".
    return scaledByteText(bytes < 0 ? 0.0 : static_cast<double>(bytes), 1000.0);
}

QString hoursText(int hours) {
    // For example, 12 gives "12 hours", 24 gives "1 day" and 72 gives "3 days".
    if (hours <= 23) {
        return counted(hours, "hour");
    }
    if (hours == 24) {
        return QStringLiteral("1 day");
    }
    return QStringLiteral("%1 days").arg(hours / 24);
}

}  // namespace tarnelsetup::ui
