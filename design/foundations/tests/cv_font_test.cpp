/*
 * Tests CVFont: that each role resolves to the installed text or mono family, that the QML alias
 * properties match their roles, and that the monospaced-digit variant keeps each role's weight
 * while giving every digit the same advance.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QVariant>

#include "corvanedesign/cv_font.h"

namespace corvanedesign {
namespace {

// The installed families must be found, or every view silently falls back to another font.
TEST(CVFontTest, RolesResolveToTheInstalledFamilies) {
    const struct {
        const char* name;
        CVFont::Role role;
        QString family;
    } rows[] = {
        {"body", CVFont::Role::body, CVFont::textFamily()},
        {"heading", CVFont::Role::heading, CVFont::textFamily()},
        {"mono", CVFont::Role::mono, CVFont::monoFamily()},
    };
    for (const auto& row : rows) {
        // QFontInfo reports the family actually matched, so a missing font shows up as a different
        // name.
        EXPECT_EQ(QFontInfo(CVFont::font(row.role)).family(), row.family) << row.name;
    }
    const CVFont fonts;
    // headline and subheadline are QML aliases of heading and secondary.
    EXPECT_EQ(fonts.property("headline").value<QFont>(), fonts.heading());
    EXPECT_EQ(fonts.property("subheadline").value<QFont>(), fonts.secondary());
    EXPECT_GT(fonts.heading().weight(), fonts.body().weight());
}

// Every digit as wide as "0", alone and in runs (no kerning between figures), in the family the tokens name;
// the letters stay Inter's.
TEST(CVFontTest, MonospacedDigitsAreEqualWidthInTheirOwnFamily) {
    // The families must be loaded first, or the metrics below would measure a fallback font.
    ASSERT_TRUE(CVFont::loadFamilies());
    const struct {
        const char* name;
        QFont font;
    } rows[] = {
        {"caption", CVFont::font(CVFont::Role::caption)},
        {"secondary", CVFont::font(CVFont::Role::secondary)},
        {"secondary semibold", CVFont::system(11, QFont::DemiBold)},
        {"body", CVFont::font(CVFont::Role::body)},
        {"title", CVFont::font(CVFont::Role::title)},
        {"heading", CVFont::font(CVFont::Role::heading)},
    };
    for (const auto& row : rows) {
        const QFont digits = CVFont::monospacedDigits(row.font);
        EXPECT_EQ(QFontInfo(digits).family(), CVFont::digitsFamily()) << row.name;
        // The digit font must keep the base font's weight, semibold included.
        EXPECT_EQ(QFontInfo(digits).weight(), QFontInfo(row.font).weight()) << row.name;
        const QFontMetricsF metrics(digits);
        const double zero = metrics.horizontalAdvance(QStringLiteral("0"));
        // EXPECT_DOUBLE_EQ is used, so advances must agree to within a few units in the last
        // place, not just roughly.
        for (char digit = '1'; digit <= '9'; ++digit) {
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QString(QChar(digit))), zero)
                << row.name << " " << digit;
        }
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("1111")),
                         metrics.horizontalAdvance(QStringLiteral("4040")))
            << row.name;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("Mail")),
                         QFontMetricsF(row.font).horizontalAdvance(QStringLiteral("Mail")))
            << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
