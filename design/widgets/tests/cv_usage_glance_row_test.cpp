/*
 * Tests the plain CVUsageGlanceRow value and CVUsageMeter. The row's accessibility text joins
 * provider name, optional plan, the used line, the reset line and the pace line with ", ". Each
 * table row applies one change to the alpha() baseline. The meter clamps the used fraction into
 * 0..1 and turns it into a fill width on a track, with a minimum width for small positive shares.
 */
#include "corvanedesign/cv_usage_glance_row.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "corvanedesign/cv_usage_meter.h"
#include "english_locale.h"

namespace corvanedesign {
namespace {

using CVUsageGlanceRowTest = EnglishLocaleTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The baseline is 42% of a 10080-minute (weekly) window with no reset date and no pace, so its
// texts read "no reset data" and "Pace unknown".
CVUsageGlanceRow alpha() {
    CVUsageGlanceRow row;
    row.providerName = QStringLiteral("Alpha");
    row.symbol = QStringLiteral("gauge");
    row.usedFraction = 0.42;
    row.windowMinutes = 10080;
    row.now = cvDateFromSeconds(1'750'000'000.0);
    return row;
}

TEST_F(CVUsageGlanceRowTest, AccessibilityText) {
    struct Row {
        const char* name;
        std::function<void(CVUsageGlanceRow&)> change;
        const char* expected;
    };
    // A reset equal to now already counts as reached, so it reads "resets any moment". In the
    // judged-pace row, the pace's own 0.3 used against half of 18000 s elapsed gives Plenty left,
    // whatever the row's 0.42 says.
    const std::vector<Row> rows{
        {"example", [](auto&) {}, "Alpha, 42% of weekly window, no reset data, Pace unknown"},
        {"empty plan", [](auto& r) { r.planLabel = QString(); },
         "Alpha, 42% of weekly window, no reset data, Pace unknown"},
        {"plan", [](auto& r) { r.planLabel = QStringLiteral("Team"); },
         "Alpha, Team, 42% of weekly window, no reset data, Pace unknown"},
        {"empty provider", [](auto& r) { r.providerName.clear(); },
         "42% of weekly window, no reset data, Pace unknown"},
        {"reset passed", [](auto& r) { r.resetsAt = r.now; },
         "Alpha, 42% of weekly window, resets any moment, Pace unknown"},
        {"used share unchanged, limited in the text",
         [](auto& r) {
             // The row keeps 1.7 as given; only the text caps it at 100%. With the window removed,
             // the wording becomes "used".
             r.usedFraction = 1.7;
             r.windowMinutes.reset();
         },
         "Alpha, 100% used, no reset data, Pace unknown"},
        {"judged pace", [](auto& r) { r.pace = CVUsagePace(0.3, 18000, r.now + CVSeconds(9000), r.now); },
         "Alpha, 42% of weekly window, no reset data, Plenty left"},
    };
    for (const Row& row : rows) {
        // Each change starts from a fresh baseline, so changes never stack.
        CVUsageGlanceRow glance = alpha();
        row.change(glance);
        EXPECT_EQ(glance.accessibilityText().toStdString(), row.expected) << row.name;
    }
    const CVUsageGlanceRow glance = alpha();
    EXPECT_EQ(glance.usedLine(), QStringLiteral("42% of weekly window"));
    EXPECT_EQ(glance.resetLine(), QStringLiteral("no reset data"));
    EXPECT_EQ(glance.paceLine(), QStringLiteral("Pace unknown"));
}

TEST(CVUsageMeterTest, Fill) {
    struct Row {
        const char* name;
        double fraction;
        double trackWidth;
        double clamped;
        std::optional<double> fill;
    };
    // A fill of 0.01 × 200 = 2 is below the minimum, so it is widened to 3, a dot. Zero, negative
    // and NaN shares give no fill at all. A NaN or infinite track gives the minimum width for any
    // positive share, while the clamped fraction stays 0.5.
    const std::vector<Row> rows{
        {"nothing used", 0, 200, 0, std::nullopt},     {"negative", -0.3, 200, 0, std::nullopt},
        {"not a number", kNaN, 200, 0, std::nullopt},  {"minus infinity", -kInfinity, 200, 0, std::nullopt},
        {"tiny share is a dot", 0.01, 200, 0.01, 3.0}, {"half", 0.5, 200, 0.5, 100.0},
        {"over the allowance", 1.5, 200, 1, 200.0},    {"infinite", kInfinity, 200, 1, 200.0},
        {"track not a number", 0.5, kNaN, 0.5, 3.0},   {"track infinite", 0.5, kInfinity, 0.5, 3.0},
    };
    for (const Row& row : rows) {
        // The 3 given here reappears as the smallest fill width in the rows.
        const CVUsageMeter meter{row.fraction, 3};
        EXPECT_EQ(meter.clampedFraction(), row.clamped) << row.name;
        EXPECT_EQ(meter.fillWidth(row.trackWidth), row.fill) << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
