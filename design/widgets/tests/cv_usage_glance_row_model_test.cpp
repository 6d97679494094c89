/*
 * Tests CVUsageGlanceRowModel, the QML-facing row that receives QVariant inputs and builds the
 * same accessibility text as CVUsageGlanceRow. It also follows an attached CVUsagePaceModel for
 * its pace line and status. Window minutes shape the wording only when they are a whole number
 * within 64 bits; otherwise the text falls back to "42% used". A plan is shown only when it is a
 * non-empty string.
 */
#include "corvanedesign/cv_usage_glance_row_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "english_locale.h"

namespace corvanedesign {
namespace {

using CVUsageGlanceRowModelTest = EnglishLocaleTest;

// A fixed now keeps reset and pace texts independent of the real clock.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'750'000'000);

TEST_F(CVUsageGlanceRowModelTest, TextsFromQmlValues) {
    struct Row {
        const char* name;
        QVariant planLabel;
        QVariant windowMinutes;
        const char* accessibility;
    };
    // 10080 minutes is one week, so the text says "weekly window", and 10080.0 reads the same as a
    // whole number. A fraction such as 90.5, 1e300 or NaN is dropped, and the text falls back to
    // "used".
    const std::vector<Row> rows{
        {"example", QVariant(), QVariant(10080), "Alpha, 42% of weekly window, no reset data, Pace unknown"},
        {"window as a JavaScript number", QVariant(), QVariant(10080.0),
         "Alpha, 42% of weekly window, no reset data, Pace unknown"},
        {"fractional window", QVariant(), QVariant(90.5), "Alpha, 42% used, no reset data, Pace unknown"},
        {"window beyond 64 bits", QVariant(), QVariant(1e300),
         "Alpha, 42% used, no reset data, Pace unknown"},
        {"window not a number", QVariant(), QVariant(std::numeric_limits<double>::quiet_NaN()),
         "Alpha, 42% used, no reset data, Pace unknown"},
        {"empty plan", QVariant(QString()), QVariant(), "Alpha, 42% used, no reset data, Pace unknown"},
        {"plan", QVariant(QStringLiteral("Team")), QVariant(),
         "Alpha, Team, 42% used, no reset data, Pace unknown"},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh model, so inputs from earlier rows cannot leak in.
        CVUsageGlanceRowModel model;
        model.setProviderName(QStringLiteral("Alpha"));
        model.setPlanLabel(row.planLabel);
        model.setUsedFraction(0.42);
        model.setWindowMinutes(row.windowMinutes);
        model.setNow(kNow);
        EXPECT_EQ(model.accessibilityText().toStdString(), row.accessibility) << row.name;
        // showsPlan is true only in the "plan" row, and an empty QString counts as no plan.
        EXPECT_EQ(model.showsPlan(), row.name == std::string("plan")) << row.name;
        EXPECT_FALSE(model.hasAction()) << row.name;
    }
}

TEST_F(CVUsageGlanceRowModelTest, FollowsItsPace) {
    CVUsageGlanceRowModel model;
    model.setProviderName(QStringLiteral("Alpha"));
    model.setNow(kNow);
    // The pace object is owned here, not by the row, which only receives a raw pointer.
    auto pace = std::make_unique<CVUsagePaceModel>();
    model.setPace(pace.get());
    EXPECT_EQ(model.paceLine(), QStringLiteral("Pace unknown"));
    EXPECT_EQ(model.paceStatus(), CVStatus::Idle);
    // The pace is changed after it is attached, and the row's lines follow without any call on the
    // row. A reset 9000 s away in an 18000 s window is half elapsed, and with 0.5 used that reads
    // On pace with Working status.
    pace->setNow(kNow);
    pace->setResetsAt(kNow.addSecs(9000));
    pace->setWindowSeconds(18000);
    pace->setUsedFraction(0.5);
    EXPECT_EQ(model.paceLine(), QStringLiteral("On pace"));
    EXPECT_EQ(model.paceStatus(), CVStatus::Working);
    // Destroying the pace object makes the row fall back to "Pace unknown".
    pace.reset();
    EXPECT_EQ(model.paceLine(), QStringLiteral("Pace unknown"));
}

}  // namespace
}  // namespace corvanedesign
