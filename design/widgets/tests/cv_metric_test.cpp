/*
 * Tests CVMetric, CVMetricGroup and the QML-facing CVMetricGroupModel under the English locale
 * fixture, so counts group with commas. fromCount formats a count through the locale. fromText
 * keeps text as given unless it is absent or only whitespace, and such a metric is empty. A group
 * shows only metrics that have text, in their given order. metricFromValue turns QML values into
 * metrics. The model takes label/value maps and hands the visible metrics back as maps.
 */
#include "corvanedesign/cv_metric.h"
#include "corvanedesign/cv_metric_model.h"

#include <gtest/gtest.h>

#include <QVariantMap>
#include <limits>
#include <vector>

#include "english_locale.h"

namespace corvanedesign {
namespace {

using CVMetricTest = EnglishLocaleTest;

TEST_F(CVMetricTest, TileValues) {
    struct Row {
        const char* name;
        CVMetric metric;
        std::optional<QString> expected;
    };
    // Text made only of spaces, tabs or line breaks counts as no value, like a null. Any other
    // text is kept byte for byte, surrounding spaces included.
    const std::vector<Row> rows{
        {"count grouped by the locale", CVMetric::fromCount("Builds", 12480), QStringLiteral("12,480")},
        {"small count", CVMetric::fromCount("Builds", 3), QStringLiteral("3")},
        {"negative count", CVMetric::fromCount("Delta", -1200), QStringLiteral("-1,200")},
        {"no count", CVMetric::fromCount("Builds", std::nullopt), std::nullopt},
        {"no text", CVMetric::fromText("Owner", std::nullopt), std::nullopt},
        {"two spaces", CVMetric::fromText("Owner", QStringLiteral("  ")), std::nullopt},
        {"line breaks and tabs", CVMetric::fromText("Owner", QStringLiteral("\n\t\r\n")), std::nullopt},
        {"empty text", CVMetric::fromText("Owner", QString()), std::nullopt},
        {"surrounding spaces kept", CVMetric::fromText("Owner", QStringLiteral(" Ada ")),
         QStringLiteral(" Ada ")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.metric.text, row.expected) << row.name;
        // A metric is empty exactly when it has no text.
        EXPECT_EQ(row.metric.isEmpty(), !row.expected.has_value()) << row.name;
        // The id comes from the label, so "Builds" yields id "Builds".
        EXPECT_EQ(row.metric.id, row.metric.label) << row.name;
    }
}

TEST_F(CVMetricTest, AccessibilityLabel) {
    EXPECT_EQ(CVMetric::fromCount("Builds", 3).accessibilityLabel(), QStringLiteral("Builds: 3"));
    // Percent markers in the label and text pass through literally, so no argument substitution
    // happens when they are joined with ": ".
    EXPECT_EQ(CVMetric::fromText("Rate %2", QStringLiteral("%1")).accessibilityLabel(),
              QStringLiteral("Rate %2: %1"));
    // An empty metric gives an empty label rather than "Builds: " with nothing after it.
    EXPECT_EQ(CVMetric::fromCount("Builds", std::nullopt).accessibilityLabel(), QString());
}

TEST_F(CVMetricTest, GroupShowsOnlyMetricsWithValues) {
    struct Row {
        const char* name;
        CVMetricGroup group;
        std::vector<QString> visibleLabels;
    };
    // A count of zero is still a value, so "Runs" shows while the null "Failures" is hidden. A
    // blank text hides "A", and the B, C order is kept.
    const std::vector<Row> rows{
        {"mixed counts",
         CVMetricGroup::fromCounts({{"Builds", 12480}, {"Failures", std::nullopt}, {"Runs", 0}}),
         {"Builds", "Runs"}},
        {"no values", CVMetricGroup::fromCounts({{"Builds", std::nullopt}, {"Runs", std::nullopt}}), {}},
        {"no metrics", CVMetricGroup({}), {}},
        {"texts in order",
         CVMetricGroup({CVMetric::fromText("B", QStringLiteral("x")),
                        CVMetric::fromText("A", QStringLiteral(" ")),
                        CVMetric::fromText("C", QStringLiteral("y"))}),
         {"B", "C"}},
    };
    for (const Row& row : rows) {
        std::vector<QString> labels;
        for (const CVMetric& metric : row.group.visibleMetrics()) {
            labels.push_back(metric.label);
        }
        EXPECT_EQ(labels, row.visibleLabels) << row.name;
        // A group counts as empty when nothing is visible, even if it holds metrics.
        EXPECT_EQ(row.group.isEmpty(), row.visibleLabels.empty()) << row.name;
    }
    // fromCounts formats each count the same way fromCount does.
    EXPECT_EQ(CVMetricGroup::fromCounts({{"Builds", 12480}}).metrics().front().text,
              QStringLiteral("12,480"));
}

TEST_F(CVMetricTest, ValuesFromQml) {
    struct Row {
        const char* name;
        QVariant value;
        std::optional<QString> expected;
    };
    // Whole doubles such as 12480.0 are accepted as counts, as JavaScript numbers arrive that way.
    // Fractions, NaN, infinity and 1e19, which is above the 64-bit maximum of about 9.22e18, give
    // no value. Booleans are not read as 1. Text is kept verbatim and never parsed as a number.
    const std::vector<Row> rows{
        {"int count", QVariant(12480), QStringLiteral("12,480")},
        {"64-bit count", QVariant(qlonglong(5'000'000'000)), QStringLiteral("5,000,000,000")},
        {"whole JavaScript number", QVariant(12480.0), QStringLiteral("12,480")},
        {"fraction", QVariant(1.5), std::nullopt},
        {"not a number", QVariant(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {"infinity", QVariant(std::numeric_limits<double>::infinity()), std::nullopt},
        {"beyond 64 bits", QVariant(1e19), std::nullopt},
        {"text", QVariant(QStringLiteral(" 3 ")), QStringLiteral(" 3 ")},
        {"blank text", QVariant(QStringLiteral("  ")), std::nullopt},
        {"undefined", QVariant(), std::nullopt},
        {"boolean", QVariant(true), std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(metricFromValue("Builds", row.value).text, row.expected) << row.name;
    }
}

TEST_F(CVMetricTest, GroupModelListsVisibleMetrics) {
    CVMetricGroupModel model;
    EXPECT_TRUE(model.isEmpty());
    // The null value hides "Failures", so only Builds and Owner come back from visibleMetrics.
    model.setMetrics({QVariantMap{{"label", "Builds"}, {"value", 12480}},
                      QVariantMap{{"label", "Failures"}, {"value", QVariant()}},
                      QVariantMap{{"label", "Owner"}, {"value", "Ada"}}});
    EXPECT_FALSE(model.isEmpty());
    const QVariantList expected{QVariantMap{{"id", "Builds"}, {"label", "Builds"}, {"text", "12,480"}},
                                QVariantMap{{"id", "Owner"}, {"label", "Owner"}, {"text", "Ada"}}};
    EXPECT_EQ(model.visibleMetrics(), expected);
    // A map with no value key behaves like a null value, leaving the model empty.
    model.setMetrics({QVariantMap{{"label", "Failures"}}});
    EXPECT_TRUE(model.isEmpty());
    EXPECT_TRUE(model.visibleMetrics().isEmpty());
}

}  // namespace
}  // namespace corvanedesign
