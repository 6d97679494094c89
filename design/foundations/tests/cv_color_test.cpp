/*
 * Tests CVColor, which exposes the current palette's colours as properties and switches them when
 * CVAppearance changes scheme, along with the free helpers dynamicColor and colorFromHex. Looks
 * pairs an appearance over a fake desktop with a CVColor on it and reads tokens by property name,
 * as QML would.
 */
#include <gtest/gtest.h>

#include "corvanedesign/cv_color.h"
#include "fake_desktop_settings.h"
#include "signal_counter.h"

namespace corvanedesign {
namespace {

struct Looks {
    // appearance is declared first, so it is built before color takes its address.
    CVAppearance appearance{std::make_unique<FakeDesktopSettings>()};
    CVColor color{&appearance};
    explicit Looks(CVAppearance::Scheme scheme) { appearance.setSchemeOverride(scheme); }
    QColor token(const char* name) const { return color.property(name).value<QColor>(); }
};

// Builds a hex colour with the given alpha, to compare against translucent tokens.
QColor at(const char* hex, double alpha) {
    QColor colour(hex);
    colour.setAlphaF(float(alpha));
    return colour;
}

TEST(CVColorTest, FieldTokensReadTheLightAndDarkPalettes) {
    const Looks light(CVAppearance::Light);
    const Looks dark(CVAppearance::Dark);
    // Every token name must read the colour that its key path holds in the light or dark palette.
    for (const auto& entry : CorvanePalette::tokenKeyPaths()) {
        const QByteArray name = entry.name.toLatin1();
        EXPECT_EQ(light.token(name), QColor(CorvanePalette::light().*entry.keyPath)) << name.constData();
        EXPECT_EQ(dark.token(name), QColor(CorvanePalette::dark().*entry.keyPath)) << name.constData();
    }
    EXPECT_EQ(light.color.text2().name(), "#595c64");
    EXPECT_EQ(dark.color.text2().name(), "#a3a7b0");
    EXPECT_EQ(dark.token("text3").name(), "#80848e") << "the spatial palette is never used";
}

TEST(CVColorTest, AccentSoftGradientAndAliases) {
    const Looks light(CVAppearance::Light);
    const Looks dark(CVAppearance::Dark);
    // accentSoft is the accent at the palette's soft opacity: 0.1 in light, 0.14 in dark.
    EXPECT_EQ(light.color.accentSoft(), at("#1F7AF0", 0.1));
    EXPECT_EQ(dark.color.accentSoft(), at("#2E8CFD", 0.14));
    EXPECT_EQ(light.token("screenBackground"), light.color.bg());
    EXPECT_EQ(dark.token("screenBackground"), dark.color.bg());
    const QVariantList gradient = dark.color.accentGradient();
    ASSERT_EQ(gradient.size(), 3);
    EXPECT_EQ(gradient[0].value<QColor>(), dark.color.teal());
    EXPECT_EQ(gradient[1].value<QColor>(), dark.color.accent());
    EXPECT_EQ(gradient[2].value<QColor>(), dark.color.accentLo());
}

TEST(CVColorTest, TokensNotifyWhenTheAppearanceSwitches) {
    Looks looks(CVAppearance::Light);
    SignalCounter changed(&looks.color, &CVColor::changed);
    looks.appearance.setSchemeOverride(CVAppearance::Dark);
    // One scheme switch gives exactly one changed signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(looks.color.bg().name(), "#0d0e11");
}

TEST(CVColorTest, DynamicColours) {
    const struct {
        const char* name;
        QString light;
        QString dark;
        double lightAlpha;
        double darkAlpha;
        QColor expectedLight;
        QColor expectedDark;
    } rows[] = {
        {"both parse", "#10BFAD", "#3AEDDB", 1, 0.5, QColor("#10BFAD"), at("#3AEDDB", 0.5)},
        {"dark unparsable", "#10BFAD", "#12", 0.3, 1, at("#10BFAD", 0.3), QColor(Qt::transparent)},
        {"light unparsable", "teal", "#3AEDDB", 1, 1, QColor(Qt::transparent), QColor("#3AEDDB")},
    };
    // A side that does not parse resolves to transparent, and both spatial arguments must give the
    // same result, so the spatial colour plays no part in resolve().
    for (const auto& row : rows) {
        for (const auto& spatial : {std::optional<QString>(), std::optional<QString>("#FF0000")}) {
            const ColorPair pair = dynamicColor(row.light, row.dark, row.lightAlpha, row.darkAlpha, spatial);
            EXPECT_EQ(pair.resolve(false), row.expectedLight) << row.name;
            EXPECT_EQ(pair.resolve(true), row.expectedDark) << row.name;
        }
    }
}

TEST(CVColorTest, FixedColourFromHex) {
    EXPECT_EQ(colorFromHex(u"#10BFAD"), QColor("#10BFAD"));
    // Three-digit shorthand is rejected here, just as in rgbComponents.
    EXPECT_FALSE(colorFromHex(u"#FFF"));
    const Looks looks(CVAppearance::Dark);
    EXPECT_EQ(looks.color.fromHex("#10BFAD").value<QColor>(), QColor("#10BFAD"));
    // The QML-facing fromHex returns an invalid QVariant instead of an empty optional.
    EXPECT_FALSE(looks.color.fromHex("#FFF").isValid());
}

}  // namespace
}  // namespace corvanedesign
