/*
 * Tests the QML-facing freshness model, which is set up through setters for the kind, date and
 * reference moment and then reports a text line and a status. Without a date only the kind word is
 * shown. Without a reference moment, or with an age under five seconds, the age reads now. Live
 * maps to Working, Cached to Idle and Offline to Blocked.
 */
#include "corvanedesign/cv_freshness_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvanedesign {
namespace {

// A fixed reference moment keeps the expected ages independent of the clock.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'750'000'000);

TEST(CVFreshnessModelTest, LineAndStatusFromQmlValues) {
    struct Row {
        const char* name;
        CVFreshnessModel::Kind kind;
        QDateTime date;
        QDateTime now;
        const char* line;
        CVStatus::Value status;
    };
    const std::vector<Row> rows{
        {"live", CVFreshnessModel::Live, kNow.addSecs(-5), kNow, "Live \u00B7 5s ago", CVStatus::Working},
        {"cached", CVFreshnessModel::Cached, kNow.addDays(-2), kNow, "Cached \u00B7 2d ago", CVStatus::Idle},
        {"offline", CVFreshnessModel::Offline, kNow.addSecs(-600), kNow, "Offline \u00B7 10m ago",
         CVStatus::Blocked},
        {"offline without a date", CVFreshnessModel::Offline, {}, kNow, "Offline", CVStatus::Blocked},
        {"live without a date", CVFreshnessModel::Live, {}, kNow, "Live", CVStatus::Working},
        {"no moment to measure against",
         CVFreshnessModel::Cached,
         kNow,
         {},
         "Cached \u00B7 now",
         CVStatus::Idle},
        {"fractions of a second", CVFreshnessModel::Live, kNow.addMSecs(-4900), kNow, "Live \u00B7 now",
         CVStatus::Working},
    };
    for (const Row& row : rows) {
        CVFreshnessModel model;
        model.setKind(row.kind);
        model.setDate(row.date);
        model.setNow(row.now);
        EXPECT_EQ(model.displayText().toStdString(), row.line) << row.name;
        EXPECT_EQ(model.status(), row.status) << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
