/*
 * Table-driven tests for parseInternetDateTime and formatInternetDateTime, plus a check that
 * systemClock reads the current time. The utc helper builds expected Timestamps from calendar
 * fields, so each row compares the parser's std::optional result directly. Rows expecting
 * std::nullopt pin down a strict grammar: upper-case T and Z, a colon inside offsets, seconds
 * always present, real calendar days, and no surrounding whitespace. Formatting is checked to cut
 * off sub-second parts, to pad the year to four digits, and to read back through the parser.
 */
#include "tarnelsetup/internet_date.h"

#include <gtest/gtest.h>

namespace tarnelsetup {
namespace {

using namespace std::chrono;

// Adds the hours, minutes and seconds onto the day's midnight, then the microseconds, so a
// fraction of .25 s is written here as 250000.
Timestamp utc(int y, unsigned mo, unsigned d, int h, int mi, int s, long micros = 0) {
    return Timestamp{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}} +
           microseconds{micros};
}

TEST(InternetDateTest, ParseTable) {
    struct Row {
        const char* name;
        const char* text;
        std::optional<Timestamp> expected;
    };
    // Offsets are subtracted to reach UTC: 14:30 at +02:30 and 07:00 at -05:00 are both 12:00.
    // Fraction digits past the sixth are dropped rather than rounded, so .1234567891 gives 123456
    // microseconds, not 123457.
    const std::vector<Row> rows{
        {"utc", "2025-06-01T12:00:00Z", utc(2025, 6, 1, 12, 0, 0)},
        {"fraction", "2025-06-01T12:00:00.25Z", utc(2025, 6, 1, 12, 0, 0, 250000)},
        {"long fraction", "2025-06-01T12:00:00.1234567891Z", utc(2025, 6, 1, 12, 0, 0, 123456)},
        {"positive offset", "2025-06-01T14:30:00+02:30", utc(2025, 6, 1, 12, 0, 0)},
        {"negative offset", "2025-06-01T07:00:00-05:00", utc(2025, 6, 1, 12, 0, 0)},
        {"zero offset", "2025-06-01T12:00:00+00:00", utc(2025, 6, 1, 12, 0, 0)},
        {"leap day", "2024-02-29T00:00:00Z", utc(2024, 2, 29, 0, 0, 0)},
        {"year 9999", "9999-12-31T23:59:59Z", utc(9999, 12, 31, 23, 59, 59)},
        {"no leap day", "2025-02-29T00:00:00Z", std::nullopt},
        {"month 13", "2025-13-01T00:00:00Z", std::nullopt},
        {"hour 24", "2025-06-01T24:00:00Z", std::nullopt},
        {"second 60", "2025-06-01T23:59:60Z", std::nullopt},
        {"no seconds", "2025-06-01T12:00Z", std::nullopt},
        {"no zone", "2025-06-01T12:00:00", std::nullopt},
        {"space separator", "2025-06-01 12:00:00Z", std::nullopt},
        {"lower-case t", "2025-06-01t12:00:00Z", std::nullopt},
        {"lower-case z", "2025-06-01T12:00:00z", std::nullopt},
        {"empty fraction", "2025-06-01T12:00:00.Z", std::nullopt},
        {"offset without colon", "2025-06-01T12:00:00+0200", std::nullopt},
        {"offset hour 24", "2025-06-01T12:00:00+24:00", std::nullopt},
        {"trailing newline", "2025-06-01T12:00:00Z\n", std::nullopt},
        {"leading space", " 2025-06-01T12:00:00Z", std::nullopt},
        {"date only", "2025-06-01", std::nullopt},
        {"empty", "", std::nullopt},
        {"short year", "225-06-01T12:00:00Z", std::nullopt},
        {"sign in digits", "2025-+6-01T12:00:00Z", std::nullopt},
    };
    // Streaming the row name into the failure message identifies which case failed inside the
    // single loop.
    for (const auto& row : rows) EXPECT_EQ(parseInternetDateTime(row.text), row.expected) << row.name;
}

TEST(InternetDateTest, FormatDropsTheFractionAndReadsBack) {
    // 999999 microseconds past second 5 is truncated rather than rounded, so the text still shows
    // second 05 and not 06.
    const Timestamp time = utc(2025, 6, 1, 12, 0, 5, 999999);
    EXPECT_EQ(formatInternetDateTime(time), "2025-06-01T12:00:05Z");
    // Reading the formatted text back gives the whole-second time, so format and parse agree once
    // the fraction is gone.
    EXPECT_EQ(parseInternetDateTime(formatInternetDateTime(time)), utc(2025, 6, 1, 12, 0, 5));
    // The first year is padded with leading zeros to four digits.
    EXPECT_EQ(formatInternetDateTime(utc(1, 1, 1, 0, 0, 0)), "0001-01-01T00:00:00Z");
}

TEST(InternetDateTest, SystemClockIsNow) {
    // Flooring to microseconds keeps this lower bound from exceeding a later reading cut to
    // microsecond precision.
    const auto before = floor<microseconds>(system_clock::now());
    // systemClock() returns a callable; the second pair of parentheses takes the reading.
    const auto now = systemClock()();
    EXPECT_GE(now, before);
}

}  // namespace
}  // namespace tarnelsetup
