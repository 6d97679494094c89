/*
 * Tests the step arithmetic of chartpalette and the colours CVChartPalette exposes for the light
 * and dark schemes. sequentialStep maps a fraction to a ramp index and ordinalStep spreads stages
 * across the ramp; both are checked with a five-step ramp. The colour test flips the scheme
 * override on one shared appearance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "corvanedesign/cv_chart_palette.h"
#include "corvanedesign/cv_color.h"
#include "fake_desktop_settings.h"

namespace corvanedesign {
namespace {

// The rows fit the fraction times 4, rounded half up and clamped to 0..4: 0.375 gives 1.5, so step
// 2, and 0.874 gives 3.496, so step 3. Non-finite and negative fractions fall to step 0.
TEST(CVChartPaletteTest, SequentialSteps) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double fraction;
        int expected;
    } rows[] = {
        {"zero", 0, 0},
        {"negative", -0.5, 0},
        {"not a number", std::nan(""), 0},
        {"plus infinity", inf, 0},
        {"minus infinity", -inf, 0},
        {"just below the first boundary", 0.124, 0},
        {"first boundary", 0.125, 1},
        {"below the second boundary", 0.374, 1},
        {"second boundary", 0.375, 2},
        {"half", 0.5, 2},
        {"below the last boundary", 0.874, 3},
        {"last boundary", 0.875, 4},
        {"above one", 7, 4},
    };
    for (const auto& row : rows)
        EXPECT_EQ(chartpalette::sequentialStep(row.fraction, 5), row.expected) << row.name;
    // An empty ramp has no index, which is signalled by -1.
    EXPECT_EQ(chartpalette::sequentialStep(0.5, 0), -1) << "empty ramp";
}

// The rows fit stage times 4 divided by count minus 1, rounded: with 6 stages, stage 3 gives 2.4,
// so step 2, the same as stage 2.
TEST(CVChartPaletteTest, OrdinalSteps) {
    const struct {
        const char* name;
        qint64 count;
        QList<int> expected;  // stage 0, 1, ...
    } rows[] = {
        {"2 stages", 2, {0, 4}},
        {"3 stages", 3, {0, 2, 4}},
        {"4 stages", 4, {0, 1, 3, 4}},
        {"6 stages", 6, {0, 1, 2, 2, 3, 4}},
    };
    for (const auto& row : rows) {
        for (qint64 stage = 0; stage < row.count; ++stage) {
            EXPECT_EQ(chartpalette::ordinalStep(stage, row.count, 5), row.expected[stage])
                << row.name << " stage " << stage;
        }
    }
    // With no spread to make, the middle step 2 is used; out-of-range stages clamp to the ends.
    EXPECT_EQ(chartpalette::ordinalStep(0, 1, 5), 2) << "one stage";
    EXPECT_EQ(chartpalette::ordinalStep(5, 0, 5), 2) << "no stages";
    EXPECT_EQ(chartpalette::ordinalStep(9, 4, 5), 4) << "past the last stage";
    EXPECT_EQ(chartpalette::ordinalStep(-3, 4, 5), 0) << "negative stage";
}

TEST(CVChartPaletteTest, ColoursPerAppearance) {
    CVAppearance appearance(std::make_unique<FakeDesktopSettings>());
    CVChartPalette chart(&appearance);
    CVColor color(&appearance);
    for (const auto scheme : {CVAppearance::Light, CVAppearance::Dark}) {
        appearance.setSchemeOverride(scheme);
        const bool dark = scheme == CVAppearance::Dark;
        const char* name = dark ? "dark" : "light";
        EXPECT_EQ(chart.ordinal(0, 1).name(), dark ? "#3987e5" : "#2a78d6") << name;
        EXPECT_EQ(chart.property("seriesBlue").value<QColor>(), chart.series1()) << name;
        EXPECT_EQ(chart.property("blueWash").value<QColor>().name(), dark ? "#104281" : "#cde2fb") << name;
        // Going by the end values, the five-entry ramp runs pale to deep in light and deep to pale
        // in dark.
        const QVariantList ramp = chart.ordinalRamp();
        ASSERT_EQ(ramp.size(), 5);
        EXPECT_EQ(ramp.front().value<QColor>().name(), dark ? "#184f95" : "#86b6ef") << name;
        EXPECT_EQ(ramp.back().value<QColor>().name(), dark ? "#9ec5f4" : "#104281") << name;
        EXPECT_EQ(chart.property("sequentialRamp").toList(), ramp) << name;
        EXPECT_EQ(chart.property("axisLabel").value<QColor>(), color.text3()) << name;
        EXPECT_EQ(chart.property("deemphasis").value<QColor>(), color.text3()) << name;
        EXPECT_EQ(chart.property("grid").value<QColor>(), color.hair()) << name;
        EXPECT_EQ(chart.property("divergingMidpoint").value<QColor>(), color.sunk()) << name;
        EXPECT_EQ(chart.property("divergingNegative").value<QColor>(), chart.series2()) << name;
    }
    // series() covers indexes 0 to 2; any other index gives an invalid QVariant.
    EXPECT_EQ(chart.series(0).value<QColor>(), chart.series1());
    EXPECT_EQ(chart.series(2).value<QColor>(), chart.series3());
    EXPECT_FALSE(chart.series(3).isValid());
    EXPECT_FALSE(chart.series(-1).isValid());
}

}  // namespace
}  // namespace corvanedesign
