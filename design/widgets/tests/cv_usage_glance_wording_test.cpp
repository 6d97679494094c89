/*
 * Pins the English wording CVUsageGlanceWording produces for window lengths, used shares,
 * durations, reset moments, clock times and pace states. Each static function turns possibly
 * missing or non-finite numbers into text without failing. Such inputs fall back to "Unused",
 * "0m", "resets any moment", an empty string or no window text. Times are built in local time
 * because clock texts show local time. The clock test switches the default locale per row and sets
 * C at the end.
 */
#include "corvanedesign/cv_usage_glance_wording.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "english_locale.h"

namespace corvanedesign {
namespace {

using Wording = CVUsageGlanceWording;
using CVUsageGlanceWordingTest = EnglishLocaleTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Clock texts are local times, so the moments are made in local time too.
CVDate localMoment(int hour, int minute, int second = 0) {
    // A fixed date keeps results independent of the day the test runs. The optional returned by
    // cvDateFromQDateTime is dereferenced because these dates are always valid.
    return *cvDateFromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second)));
}

TEST_F(CVUsageGlanceWordingTest, WindowText) {
    struct Row {
        const char* name;
        std::optional<std::int64_t> minutes;
        std::optional<QString> expected;
    };
    // Whole weeks read as "weekly" or "N-week". Failing that, whole days read as "daily" or
    // "N-day", then whole hours as "N-hour", and the rest as minutes. 1500 minutes is 25 hours,
    // not a whole day, so it stays in hours. Zero, negative values and the 64-bit minimum give no
    // text.
    const std::vector<Row> rows{
        {"one week", 10080, QStringLiteral("weekly window")},
        {"two weeks", 20160, QStringLiteral("2-week window")},
        {"one day", 1440, QStringLiteral("daily window")},
        {"two days", 2880, QStringLiteral("2-day window")},
        {"three days", 4320, QStringLiteral("3-day window")},
        {"one hour", 60, QStringLiteral("1-hour window")},
        {"two hours", 120, QStringLiteral("2-hour window")},
        {"five hours", 300, QStringLiteral("5-hour window")},
        {"25 hours", 1500, QStringLiteral("25-hour window")},
        {"36 hours", 2160, QStringLiteral("36-hour window")},
        {"90 minutes", 90, QStringLiteral("90-minute window")},
        {"one minute", 1, QStringLiteral("1-minute window")},
        {"zero", 0, std::nullopt},
        {"negative", -60, std::nullopt},
        {"smallest 64-bit number", std::numeric_limits<std::int64_t>::min(), std::nullopt},
        {"absent", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Wording::windowText(row.minutes), row.expected) << row.name;
    }
}

TEST_F(CVUsageGlanceWordingTest, UsedText) {
    struct Row {
        const char* name;
        double fraction;
        std::optional<std::int64_t> windowMinutes;
        const char* expected;
    };
    // Percent is rounded half away from zero: 0.425 gives 42.5, which reads 43. 0.006 gives 0.6,
    // which reads 1%, while 0.004 reads "<1%". Shares above 1 cap at 100%. Zero, negative or NaN
    // shares read "Unused", and still name the window when one is known. A 0-minute window has no
    // text, so the wording falls back to "used".
    const std::vector<Row> rows{
        {"under a percent", 0.004, std::nullopt, "<1% used"},
        {"rounds up to one", 0.006, std::nullopt, "1% used"},
        {"half rounds away from zero", 0.425, 10080, "43% of weekly window"},
        {"plain share", 0.42, 10080, "42% of weekly window"},
        {"under a percent of a window", 0.004, 300, "<1% of 5-hour window"},
        {"over the allowance", 1.7, std::nullopt, "100% used"},
        {"negative", -0.2, std::nullopt, "Unused"},
        {"zero", 0, std::nullopt, "Unused"},
        {"zero of a window", 0, 300, "Unused of 5-hour window"},
        {"not a number", kNaN, std::nullopt, "Unused"},
        {"not a number of a window", kNaN, 1440, "Unused of daily window"},
        {"infinite", kInfinity, std::nullopt, "100% used"},
        {"minus infinity", -kInfinity, std::nullopt, "Unused"},
        {"no window text", 0.42, 0, "42% used"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Wording::usedText(row.fraction, row.windowMinutes).toStdString(), row.expected) << row.name;
    }
}

TEST_F(CVUsageGlanceWordingTest, DurationText) {
    struct Row {
        double seconds;
        const char* expected;
    };
    // Seconds round to the nearest whole: 0.4 reads 0m, and 0.6 becomes 1 s, "under a minute".
    // Minutes are floored, so 119 s reads 1m. Once there are days, only hours follow, so 1d plus
    // 3599 s still reads "1d". Infinite and huge values clamp to the largest 64-bit count of
    // seconds: 9223372036854775807 s is 106751991167300 days plus 55807 s, which is 15 h.
    const std::vector<Row> rows{
        {0.4, "0m"},
        {-5, "0m"},
        {0.6, "under a minute"},
        {59, "under a minute"},
        {60, "1m"},
        {119, "1m"},
        {3599, "59m"},
        {3600, "1h"},
        {3660, "1h 1m"},
        {7500, "2h 5m"},
        {86399, "23h 59m"},
        {86400, "1d"},
        {86400 + 3599, "1d"},
        {90000, "1d 1h"},
        {kNaN, "0m"},
        {-kInfinity, "0m"},
        {kInfinity, "106751991167300d 15h"},
        {1e300, "106751991167300d 15h"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Wording::durationText(row.seconds).toStdString(), row.expected) << row.seconds;
    }
}

TEST_F(CVUsageGlanceWordingTest, ResetAndClockText) {
    const CVDate now = localMoment(13, 36);
    struct Row {
        const char* name;
        std::optional<CVDate> resetsAt;
        const char* expected;
    };
    // A reset at or before now, or a NaN reset, reads "resets any moment". 15:41 minus 13:36 gives
    // "in 2h 5m". A reset 20 s ahead still shows its minute, 1:36 PM.
    const std::vector<Row> rows{
        {"no reset", std::nullopt, "no reset data"},
        {"reset now", now, "resets any moment"},
        {"reset passed", now - CVSeconds(30), "resets any moment"},
        {"reset not a number", cvDateFromSeconds(kNaN), "resets any moment"},
        {"reset ahead", localMoment(15, 41), "resets 3:41 PM \u00B7 in 2h 5m"},
        {"reset in seconds", now + CVSeconds(20), "resets 1:36 PM \u00B7 in under a minute"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Wording::resetText(row.resetsAt, now).toStdString(), row.expected) << row.name;
    }
    // Non-finite dates give an empty clock text instead of a bogus time.
    EXPECT_EQ(Wording::clockText(cvDateFromSeconds(kNaN)), QString());
    EXPECT_EQ(Wording::clockText(cvDateFromSeconds(kInfinity)), QString());
}

// Short times never show seconds, whatever the locale writes in its own short format.
TEST_F(CVUsageGlanceWordingTest, ClockTextInLocales) {
    struct Row {
        const char* name;
        QLocale locale;
        CVDate date;
        const char* expected;
    };
    // Seconds are always dropped. The C locale pads the hour (09:05), and Finnish separates with a
    // dot.
    const std::vector<Row> rows{
        {"US English", QLocale(QLocale::English, QLocale::UnitedStates), localMoment(9, 5), "9:05 AM"},
        {"US English with seconds", QLocale(QLocale::English, QLocale::UnitedStates), localMoment(14, 30, 59),
         "2:30 PM"},
        {"C", QLocale::c(), localMoment(14, 30), "14:30"},
        {"C with seconds", QLocale::c(), localMoment(9, 5, 7), "09:05"},
        {"German", QLocale(QLocale::German, QLocale::Germany), localMoment(14, 30, 59), "14:30"},
        {"Finnish", QLocale(QLocale::Finnish, QLocale::Finland), localMoment(14, 30, 59), "14.30"},
    };
    for (const Row& row : rows) {
        QLocale::setDefault(row.locale);
        EXPECT_EQ(Wording::clockText(row.date).toStdString(), row.expected) << row.name;
    }
    // With the C locale in place, 14:30 minus 12:00 reads "in 2h 30m" in 24-hour form.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Wording::resetText(localMoment(14, 30), localMoment(12, 0)).toStdString(),
              "resets 14:30 \u00B7 in 2h 30m");
}

TEST_F(CVUsageGlanceWordingTest, PaceTexts) {
    // A reset 9000 s away in an 18000 s window means half the window has elapsed.
    const CVDate now = localMoment(12, 0);
    const CVDate reset = now + CVSeconds(9000);
    struct Row {
        const char* name;
        CVUsagePace pace;
        const char* text;
        const char* detail;
    };
    // At half elapsed, 0.7 used runs out after 0.3 / 0.7 × 9000 ≈ 3857 s, about 1:04 PM. 0.86 used
    // runs out after 0.14 / 0.86 × 9000 ≈ 1465 s, about 12:24 PM. For "will run out", only the
    // detail adds the time. An unknown pace explains itself in the detail.
    const std::vector<Row> rows{
        {"plenty left", CVUsagePace(0.3, 18000, reset, now), "Plenty left", "Plenty left"},
        {"on pace", CVUsagePace(0.5, 18000, reset, now), "On pace", "On pace"},
        {"running hot", CVUsagePace(0.7, 18000, reset, now),
         "Running hot \u2014 at this rate you run out around 1:04 PM",
         "Running hot \u2014 at this rate you run out around 1:04 PM"},
        {"will run out", CVUsagePace(0.86, 18000, reset, now), "Will run out before reset",
         "Will run out before reset \u2014 at this rate around 12:24 PM"},
        {"unknown", CVUsagePace(0.5, std::nullopt, reset, now), "Pace unknown",
         "Not enough of this window has passed to say."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Wording::paceText(row.pace).toStdString(), row.text) << row.name;
        EXPECT_EQ(Wording::paceDetailText(row.pace).toStdString(), row.detail) << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
