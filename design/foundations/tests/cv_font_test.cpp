#include <gtest/gtest.h>

#include <QFontInfo>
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
        EXPECT_EQ(QFontInfo(CVFont::font(row.role)).family(), row.family) << row.name;
    }
    const CVFont fonts;
    EXPECT_EQ(fonts.property("headline").value<QFont>(), fonts.heading());
    EXPECT_EQ(fonts.property("subheadline").value<QFont>(), fonts.secondary());
    EXPECT_GT(fonts.heading().weight(), fonts.body().weight());
}

}  // namespace
}  // namespace corvanedesign
