// The short texts the screens show for the service's time stamps, byte counts and hour counts.
//
// The desktop has no platform formatters for these, so the English rules are fixed here. Every function is
// pure: "now" and the time zone are arguments, so a screen passes the clock's time and the user's zone and a
// test pins both. Thread-safe.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace tarnelsetup::ui {

// The instant an internet date-time names ("2026-12-15T09:41:07Z", with or without a fraction, "Z" or a
// numeric offset). A text without a zone, a date alone or anything else gives none: a zone-less text would be
// read in whatever zone the machine is set to.
std::optional<QDateTime> parseISODate(const QString& text);

// The date relative to `now` in the largest whole unit, full unit names: "5 minutes ago", "in 2 hours",
// "in 0 seconds"; "—" when the text is no internet date-time.
QString relativeDateText(const QString& text, const QDateTime& now);

// "Dec 15, 2026 at 9:41 AM" in `zone`; "—" when the text is no internet date-time.
QString dateTimeText(const QString& text, const QTimeZone& zone);

// A memory size in 1024-based units with trailing zeros dropped ("16 GB", "1.5 GB", "512 MB"); none when
// absent, not above zero, not a number, or beyond a signed 64-bit count.
std::optional<QString> byteCountText(std::optional<double> bytes);

// A file or disk size in 1000-based units, the same rules otherwise ("32 GB"): the drive rows and the
// download row. Never negative: a negative count is shown as zero bytes.
QString fileByteCountText(qint64 bytes);

// "1 hour", "12 hours", "1 day", "3 days" (whole days, truncated, above 24 hours).
QString hoursText(int hours);

}  // namespace tarnelsetup::ui
