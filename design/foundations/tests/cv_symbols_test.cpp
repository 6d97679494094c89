/*
 * Checks the built-in symbol set. Every name the screens use must exist and render as a glyph in
 * the requested tint, unknown names must draw nothing, and the image provider must decode name and
 * colour from its URL path. The coverage helper counts painted pixels and flags any mostly opaque
 * pixel that strays from the tint. That is how the tests tell a glyph drawn in one colour from one
 * with colours of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "corvanedesign/cv_symbols.h"

namespace corvanedesign {
namespace {

// Every symbol name the screens and widgets use.
const char* const kUsedSymbols[] = {
    "app.dashed",
    "arrow.triangle.2.circlepath",
    "arrow.up.arrow.down",
    "arrow.up.circle",
    "cable.connector",
    "checkmark",
    "checkmark.circle.fill",
    "checkmark.square.fill",
    "chevron.right",
    "chevron.up.chevron.down",
    "circle",
    "clock.arrow.circlepath",
    "desktopcomputer",
    "exclamationmark.arrow.trianglehead.2.clockwise.rotate.90",
    "exclamationmark.octagon.fill",
    "externaldrive",
    "externaldrive.badge.questionmark",
    "eye",
    "eye.slash",
    "flame",
    "hand.raised.fill",
    "info.circle",
    "magnifyingglass",
    "minus.circle",
    "pause.circle",
    "person.crop.circle",
    "plus.circle",
    "sparkles",
    "square",
    "textformat.abc",
    "trash",
    "wifi",
};

// painted counts pixels with any alpha; onlyTint stays true until an opaque enough pixel of
// another colour turns up.
struct Coverage {
    int painted = 0;
    bool onlyTint = true;
};

Coverage coverage(const QImage& image, const QColor& tint) {
    Coverage result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Unpremultiplying first compares an antialiased edge pixel in its real colour rather
            // than in channels scaled down by its alpha.
            const QRgb pixel = qUnpremultiply(image.pixel(x, y));
            if (qAlpha(pixel) == 0) continue;
            ++result.painted;
            const bool near = std::abs(qRed(pixel) - tint.red()) <= 2 &&
                              std::abs(qGreen(pixel) - tint.green()) <= 2 &&
                              std::abs(qBlue(pixel) - tint.blue()) <= 2;
            // Only pixels over half opacity must match, within 2 per channel, because faint edge
            // pixels lose precision when unpremultiplied.
            if (qAlpha(pixel) > 128 && !near) result.onlyTint = false;
        }
    }
    return result;
}

TEST(CVSymbolsTest, EveryUsedSymbolDrawsInItsTint) {
    const QColor tint("#1F7AF0");
    for (const char* name : kUsedSymbols) {
        ASSERT_TRUE(symbols::has(name)) << name;
        const QImage image = symbols::render(name, tint, 32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << name;
        const Coverage drawn = coverage(image, tint);
        // More than 32 painted pixels and fewer than all 1024 means a glyph was drawn but the tile
        // was not filled solid.
        EXPECT_GT(drawn.painted, 32) << name;
        EXPECT_LT(drawn.painted, 32 * 32) << name;
        EXPECT_TRUE(drawn.onlyTint) << name;
    }
}

TEST(CVSymbolsTest, WhitePartsAreCutOut) {
    // The check inside the filled circle is transparent, not white.
    const QImage image = symbols::render("checkmark.circle.fill", Qt::red, 48);
    // Point (24, 6) lies in the disc near its top, away from the check.
    EXPECT_GT(qAlpha(image.pixel(24, 6)), 200) << "disc";
    int holes = 0;
    // Scans the middle row across where the check sits; any pixel below alpha 40 there means the
    // check was cut out of the disc rather than painted white.
    for (int x = 14; x < 34; ++x) holes += qAlpha(image.pixel(x, 28)) < 40 ? 1 : 0;
    EXPECT_GT(holes, 0);
}

TEST(CVSymbolsTest, UnknownNamesDrawNothing) {
    // The list includes a path-like name and a name with a file extension; neither may resolve to
    // an existing symbol.
    for (const char* name : {"", "no.such.symbol", "../symbols/wifi", "wifi.svg"}) {
        EXPECT_FALSE(symbols::has(name)) << name;
        EXPECT_EQ(coverage(symbols::render(name, Qt::black, 16), Qt::black).painted, 0) << name;
    }
}

TEST(CVSymbolsTest, ProviderReadsNameAndColourFromTheUrl) {
    // The colour goes after the name as lower-case aarrggbb hex, so #80FF0000 becomes 80ff0000.
    const QString url = symbols::url("wifi", QColor("#80FF0000"));
    EXPECT_EQ(url, "image://cvsymbol/wifi/80ff0000");
    CVSymbolProvider provider;
    QSize size;
    // requestImage reports the size it produced through the size pointer.
    const QImage image = provider.requestImage("wifi/80ff0000", &size, QSize(20, 20));
    EXPECT_EQ(size, QSize(20, 20));
    int strongest = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
    }
    // Alpha 0x80 is 128; the glyph's strongest pixel carries that alpha, allowing 2 for rounding.
    EXPECT_NEAR(strongest, 128, 2) << "the colour's own alpha carries through";
    // An empty requested size gives the 24 by 24 default.
    EXPECT_EQ(provider.requestImage("wifi/ffffffff", &size, QSize()).size(), QSize(24, 24));
}

}  // namespace
}  // namespace corvanedesign
