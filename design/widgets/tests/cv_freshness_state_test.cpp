/*
 * Tests the freshness value type: its age wording, its labels and status, and its equality and
 * hashing. Ages are whole units cut down rather than rounded. Moments that cannot give a usable
 * age fall back to now or to the largest day count.
 */
#include "corvanedesign/cv_freshness_state.h"

#include <gtest/gtest.h>

#include <QHash>
#include <limits>
#include <vector>

namespace corvanedesign {
namespace {

// Every date below is this fixed moment minus an age in seconds, so the expected texts do not
// depend on the clock.
const CVDate kNow = cvDateFromSeconds(1'750'000'000.0);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(CVFreshnessStateTest, LiveLineByAge) {
    struct Row {
        const char* name;
        double age;
        const char* expected;
    };
    // The age in seconds picks the largest whole unit: under 5 reads now, then seconds, minutes
    // from 60, hours from 3600 and days from 86400, each truncated, so 119 gives 1m and 86399
    // gives 23h. Future dates and NaN read now, and an infinite or huge age is clamped to the
    // largest 64-bit day count.
    const std::vector<Row> rows{
        {"just under five seconds", 4.9, "Live \u00B7 now"},
        {"five seconds", 5, "Live \u00B7 5s ago"},
        {"fraction cut", 59.9, "Live \u00B7 59s ago"},
        {"one minute", 60, "Live \u00B7 1m ago"},
        {"minutes cut", 119, "Live \u00B7 1m ago"},
        {"last minute of the hour", 3599, "Live \u00B7 59m ago"},
        {"one hour", 3600, "Live \u00B7 1h ago"},
        {"last hour of the day", 86399, "Live \u00B7 23h ago"},
        {"one day", 86400, "Live \u00B7 1d ago"},
        {"thirty days", 30 * 86400, "Live \u00B7 30d ago"},
        {"date in the future", -10, "Live \u00B7 now"},
        {"not a number", kNaN, "Live \u00B7 now"},
        {"infinitely old", kInfinity, "Live \u00B7 9223372036854775807d ago"},
        {"beyond 64 bits of days", 1e300, "Live \u00B7 9223372036854775807d ago"},
        {"infinitely far ahead", -kInfinity, "Live \u00B7 now"},
    };
    for (const Row& row : rows) {
        const auto state = CVFreshnessState::live(kNow - CVSeconds(row.age));
        EXPECT_EQ(state.displayText(kNow).toStdString(), row.expected) << row.name;
    }
}

TEST(CVFreshnessStateTest, AgeOfUnusableMoments) {
    struct Row {
        const char* name;
        CVDate date;
        CVDate now;
        const char* expected;
    };
    // A NaN on either side reads now. Two infinite moments differ by NaN and also read now. A date
    // at minus infinity gives an infinite age, which clamps like the live rows.
    const std::vector<Row> rows{
        {"date not a number", cvDateFromSeconds(kNaN), kNow, "now"},
        {"now not a number", kNow, cvDateFromSeconds(kNaN), "now"},
        {"both infinite", cvDateFromSeconds(kInfinity), cvDateFromSeconds(kInfinity), "now"},
        {"date at minus infinity", cvDateFromSeconds(-kInfinity), kNow, "9223372036854775807d ago"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVFreshnessState::ageText(row.date, row.now).toStdString(), row.expected) << row.name;
    }
}

TEST(CVFreshnessStateTest, LabelsStatusesAndDates) {
    struct Row {
        const char* name;
        CVFreshnessState state;
        const char* expected;
        CVStatus::Value status;
    };
    // Offline without a date shows the word alone, and in these rows the status depends only on
    // the kind.
    const std::vector<Row> rows{
        {"offline without a date", CVFreshnessState::offline(std::nullopt), "Offline", CVStatus::Blocked},
        {"offline ten minutes ago", CVFreshnessState::offline(kNow - CVSeconds(600)),
         "Offline \u00B7 10m ago", CVStatus::Blocked},
        {"cached", CVFreshnessState::cached(kNow - CVSeconds(7200)), "Cached \u00B7 2h ago", CVStatus::Idle},
        {"live", CVFreshnessState::live(kNow), "Live \u00B7 now", CVStatus::Working},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.state.displayText(kNow).toStdString(), row.expected) << row.name;
        EXPECT_EQ(row.state.status(), row.status) << row.name;
    }
}

TEST(CVFreshnessStateTest, EqualityAndHash) {
    const CVDate date = kNow - CVSeconds(30);
    struct Row {
        const char* name;
        CVFreshnessState a;
        CVFreshnessState b;
        bool equal;
    };
    // These rows expect equality only when both kind and date match, and an absent offline date
    // equals only another absent one.
    const std::vector<Row> rows{
        {"cached with the same date", CVFreshnessState::cached(date), CVFreshnessState::cached(date), true},
        {"cached and live with the same date", CVFreshnessState::cached(date), CVFreshnessState::live(date),
         false},
        {"live with other dates", CVFreshnessState::live(date), CVFreshnessState::live(kNow), false},
        {"offline both without dates", CVFreshnessState::offline(std::nullopt),
         CVFreshnessState::offline(std::nullopt), true},
        {"offline with and without a date", CVFreshnessState::offline(date),
         CVFreshnessState::offline(std::nullopt), false},
        {"offline with the same date", CVFreshnessState::offline(date), CVFreshnessState::offline(date),
         true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a == row.b, row.equal) << row.name;
        if (row.equal) {
            // Equal states must hash alike under the same seed, which QSet relies on.
            EXPECT_EQ(qHash(row.a, 7), qHash(row.b, 7)) << row.name;
        }
    }
    // The two identical cached states collapse into one entry, leaving three.
    QSet<CVFreshnessState> states{CVFreshnessState::cached(date), CVFreshnessState::cached(date),
                                  CVFreshnessState::live(date), CVFreshnessState::offline(std::nullopt)};
    EXPECT_EQ(states.size(), 3);
}

}  // namespace
}  // namespace corvanedesign
