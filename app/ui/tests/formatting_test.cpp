/*
 * Tests the formatting helpers: parsing zoned date-times, relative and absolute date text, byte
 * counts in binary and decimal units, and hour counts. Each table row carries a name or its input,
 * so a failure points at the case. Unreadable input yields nullopt or an em dash rather than a
 * guessed value.
 */
#include "tarnelsetupui/formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarnelsetup::ui {
namespace {

TEST(ParseISODate, AcceptsOnlyZonedInternetDateTimes) {
    struct Row {
        const char* name;
        const char* text;
        std::optional<qint64> epochMillis;
    };
    // Only full date-times with Z or a numeric offset parse. The offset row must map to the same
    // instant as the zulu row, and fractional seconds add their milliseconds. A leading space, a
    // missing zone or a bare date is refused.
    const Row rows[] = {
        {"zulu", "2026-12-15T09:41:07Z", 1797327667000},
        {"fraction", "2026-12-15T09:41:07.250Z", 1797327667250},
        {"offset", "2026-12-15T11:41:07+02:00", 1797327667000},
        {"no zone", "2026-12-15T09:41:07", std::nullopt},
        {"date only", "2026-12-15", std::nullopt},
        {"empty", "", std::nullopt},
        {"space", " 2026-12-15T09:41:07Z", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto parsed = parseISODate(QString::fromUtf8(row.text));
        // Fatal on mismatch, so the value comparison below never reads an empty optional.
        ASSERT_EQ(parsed.has_value(), row.epochMillis.has_value()) << row.name;
        if (parsed) {
            EXPECT_EQ(parsed->toMSecsSinceEpoch(), *row.epochMillis) << row.name;
        }
    }
}

TEST(RelativeDateText, LargestWholeUnitOnBothSidesOfNow) {
    // Every relative row is measured against this fixed UTC noon.
    const QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(12, 0, 0), QTimeZone::utc());
    struct Row {
        const char* text;
        const char* expected;
    };
    // The largest whole unit is chosen and truncated. 90 seconds back reads as 1 minute ago, 25
    // hours back as 1 day ago, and 14 days back as 2 weeks. Exactly now reads as the future, "in 0
    // seconds".
    const Row rows[] = {
        {"2026-12-15T12:00:00Z", "in 0 seconds"},
        {"2026-12-15T11:59:59Z", "1 second ago"},
        {"2026-12-15T11:55:00Z", "5 minutes ago"},
        {"2026-12-15T11:58:30Z", "1 minute ago"},
        {"2026-12-15T14:00:00Z", "in 2 hours"},
        {"2026-12-14T11:00:00Z", "1 day ago"},
        {"2026-12-01T12:00:00Z", "2 weeks ago"},
        {"2026-10-10T12:00:00Z", "2 months ago"},
        {"2029-01-01T00:00:00Z", "in 2 years"},
        {"2026-12-15T12:00:00", "\u2014"},
        {"", "\u2014"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(relativeDateText(QString::fromUtf8(row.text), now), QString::fromUtf8(row.expected))
            << row.text;
    }
}

TEST(DateTimeText, AbbreviatedDateAndShortTimeInTheGivenZone) {
    EXPECT_EQ(dateTimeText(QStringLiteral("2026-12-15T09:41:07Z"), QTimeZone::utc()),
              QStringLiteral("Dec 15, 2026 at 9:41 AM"));
    // The same instant in a zone five hours behind UTC shows the earlier clock time. Times use a
    // 12-hour clock with no leading zero on the hour.
    EXPECT_EQ(dateTimeText(QStringLiteral("2026-12-15T09:41:07Z"), QTimeZone(QByteArray("America/New_York"))),
              QStringLiteral("Dec 15, 2026 at 4:41 AM"));
    EXPECT_EQ(dateTimeText(QStringLiteral("2026-12-15T21:05:00Z"), QTimeZone::utc()),
              QStringLiteral("Dec 15, 2026 at 9:05 PM"));
    // A date without a time does not parse, so the text is the em dash.
    EXPECT_EQ(dateTimeText(QStringLiteral("2026-12-15"), QTimeZone::utc()), QStringLiteral("\u2014"));
}

TEST(ByteCountText, MemoryStyleOrNothing) {
    struct Row {
        const char* name;
        std::optional<double> bytes;
        std::optional<const char*> expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN, infinite and beyond-64-bit counts give no text. Other counts use
    // 1024-based units labelled GB and MB, so 1610612736 bytes shows as 1.5 GB.
    const Row rows[] = {
        {"absent", std::nullopt, std::nullopt},
        {"zero", 0.0, std::nullopt},
        {"negative", -5.0, std::nullopt},
        {"nan", nan, std::nullopt},
        {"infinite", inf, std::nullopt},
        {"beyond 64 bits", 1e19, std::nullopt},
        {"16 GiB", 17179869184.0, "16 GB"},
        {"1.5 GiB", 1610612736.0, "1.5 GB"},
        {"512 MiB", 536870912.0, "512 MB"},
        {"one byte", 1.0, "1 byte"},
        {"fraction truncated", 999.9, "999 bytes"},
        {"rounds into the next unit", 1048575.0, "1 MB"},
    };
    for (const auto& row : rows) {
        const auto text = byteCountText(row.bytes);
        ASSERT_EQ(text.has_value(), row.expected.has_value()) << row.name;
        if (text) {
            EXPECT_EQ(*text, QString::fromUtf8(*row.expected)) << row.name;
        }
    }
}

TEST(FileByteCountText, ThousandBasedUnits) {
    // This helper divides by 1000 and keeps up to two decimals, dropping trailing zeros. So
    // 31914983424 gives 31.91 GB and 32000000000 gives exactly 32 GB.
    EXPECT_EQ(fileByteCountText(32000000000), QStringLiteral("32 GB"));
    EXPECT_EQ(fileByteCountText(31914983424), QStringLiteral("31.91 GB"));
    EXPECT_EQ(fileByteCountText(3221225472), QStringLiteral("3.22 GB"));
    EXPECT_EQ(fileByteCountText(1500000), QStringLiteral("1.5 MB"));
    EXPECT_EQ(fileByteCountText(0), QStringLiteral("0 bytes"));
    // A negative size reads as 0 bytes.
    EXPECT_EQ(fileByteCountText(-1), QStringLiteral("0 bytes"));
}

TEST(HoursText, HoursThenWholeDays) {
    struct Row {
        int hours;
        const char* expected;
    };
    // Below 24 the count is in hours. From 24 on it is whole days truncated, so 36 hours counts as
    // one day and 48 as two.
    const Row rows[] = {{0, "0 hours"}, {1, "1 hour"},  {2, "2 hours"}, {23, "23 hours"}, {24, "1 day"},
                        {36, "1 days"}, {48, "2 days"}, {72, "3 days"}, {168, "7 days"}};
    for (const auto& row : rows) {
        EXPECT_EQ(hoursText(row.hours), QString::fromUtf8(row.expected)) << row.hours;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
