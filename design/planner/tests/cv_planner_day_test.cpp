/*
 * Tests the day-text helpers of CVPlannerDraft: parsing "yyyy-MM-dd" into a UTC midnight,
 * formatting a moment as its UTC day, and cutting a moment back to the start of its UTC day. Each
 * test walks a table of named cases so that a failure reports the row name.
 */
#include <gtest/gtest.h>

#include "corvanedesign/cv_planner_draft.h"

namespace corvanedesign {
namespace {

// Builds a UTC moment so that expected values carry no local offset.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// An expected value of nullopt means the text must be rejected.
struct ParseRow {
    const char* name;
    QString text;
    std::optional<QDateTime> expected;
};

// These rows fix the parser's rules. The year must have exactly four digits, the month and day
// exactly two ASCII digits, with no sign or surrounding blanks. The month must be 1 to 12 and the
// day 1 to 31, but an impossible day rolls forward instead of failing: 2025-02-30 is 28 February
// plus two days, so 2 March.
TEST(CVPlannerDayTest, ParseDayText) {
    const std::vector<ParseRow> rows = {
        {"valid", "2025-01-31", utc(2025, 1, 31)},
        {"roll-over into March", "2025-02-30", utc(2025, 3, 2)},
        {"31 April", "2025-04-31", utc(2025, 5, 1)},
        {"leap day", "2024-02-29", utc(2024, 2, 29)},
        {"year 1", "0001-01-01", utc(1, 1, 1)},
        {"short month", "2025-3-07", std::nullopt},
        {"month 13", "2025-13-01", std::nullopt},
        {"month 0", "2025-00-10", std::nullopt},
        {"day 32", "2025-01-32", std::nullopt},
        {"day 0", "2025-01-00", std::nullopt},
        {"short year", "25-01-01", std::nullopt},
        {"long year", "12025-01-01", std::nullopt},
        {"slashes", "2025/01/01", std::nullopt},
        {"four pieces", "2025-01-01-01", std::nullopt},
        {"empty piece", "2025--01", std::nullopt},
        {"empty", "", std::nullopt},
        {"signed month", "2025-+1-01", std::nullopt},
        {"spaces", " 2025-01-01", std::nullopt},
        {"other digits", QString::fromUtf16(u"2025-01-\u0661\u0662"), std::nullopt},
    };
    for (const ParseRow& row : rows) {
        const std::optional<QDateTime> parsed = CVPlannerDraft::parseDayText(row.text);
        EXPECT_EQ(parsed, row.expected) << row.name;
        if (parsed) {
            // Every parsed day is in UTC, not just equal to the expected moment.
            EXPECT_EQ(parsed->offsetFromUtc(), 0) << row.name;
        }
    }
}

struct DayTextRow {
    const char* name;
    QDateTime date;
    QString expected;
};

// The text follows the UTC date, not the local one. 01:30 at UTC+2 on 8 March is 23:30 UTC on the
// 7th, and 22:00 at UTC−5 on the 7th is 03:00 UTC on the 8th. Years are padded to four digits, and
// an invalid moment gives zeros.
TEST(CVPlannerDayTest, DayText) {
    const std::vector<DayTextRow> rows = {
        {"plain", utc(2025, 3, 7, 12), "2025-03-07"},
        {"east of UTC", QDateTime(QDate(2025, 3, 8), QTime(1, 30), QTimeZone(2 * 3600)), "2025-03-07"},
        {"west of UTC", QDateTime(QDate(2025, 3, 7), QTime(22, 0), QTimeZone(-5 * 3600)), "2025-03-08"},
        {"small year padded", utc(987, 6, 5), "0987-06-05"},
        {"year past 9999", utc(10000, 1, 1), "10000-01-01"},
        {"invalid", QDateTime(), "0000-00-00"},
    };
    for (const DayTextRow& row : rows) {
        EXPECT_EQ(CVPlannerDraft::dayText(row.date), row.expected) << row.name;
    }
}

// A moment is cut to its UTC midnight, so 01:30 at UTC+2 on the 8th lands on 7 March.
TEST(CVPlannerDayTest, UtcDayStart) {
    const std::vector<std::pair<QDateTime, QDateTime>> rows = {
        {utc(2025, 3, 7, 23, 59), utc(2025, 3, 7)},
        {QDateTime(QDate(2025, 3, 8), QTime(1, 30), QTimeZone(2 * 3600)), utc(2025, 3, 7)},
        {utc(2025, 3, 7), utc(2025, 3, 7)},
        {utc(10000, 1, 1, 5), utc(10000, 1, 1, 5)},  // its day text cannot be read back: unchanged
    };
    for (const auto& [date, expected] : rows) {
        const QDateTime once = CVPlannerDraft::utcDayStart(date);
        EXPECT_EQ(once, expected) << date.toString(Qt::ISODate).toStdString();
        // Applying the function a second time must change nothing.
        EXPECT_EQ(CVPlannerDraft::utcDayStart(once), once) << date.toString(Qt::ISODate).toStdString();
    }
    // The UTC calendar must be valid and have no offset, even in summer.
    EXPECT_TRUE(CVPlannerDraft::utcCalendar().isValid());
    EXPECT_EQ(CVPlannerDraft::utcCalendar().offsetFromUtc(utc(2025, 7, 1)), 0);
}

}  // namespace
}  // namespace corvanedesign
