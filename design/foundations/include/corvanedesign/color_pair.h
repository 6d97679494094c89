// Appearance-dependent colours: a light and a dark colour resolved once from hex strings, picked per
// appearance. Pure values; safe from any thread.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include "corvanedesign/corvane_palette.h"

namespace corvanedesign {

struct ColorPair {
    QColor light;
    QColor dark;
    QColor resolve(bool isDark) const { return isDark ? dark : light; }
    friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

// The light string at lightAlpha and the dark string at darkAlpha; a side that does not parse is fully
// transparent. `spatial` is accepted for callers of the spatial style and takes no part on this platform.
ColorPair dynamicColor(QStringView light, QStringView dark, double lightAlpha = 1.0, double darkAlpha = 1.0,
                       const std::optional<QString>& spatial = std::nullopt);

// The same field of the light and the dark built-in palette.
ColorPair paletteColor(CorvanePalette::KeyPath field);

// A fixed sRGB colour at opacity 1 from one hex string, or none when it does not parse.
std::optional<QColor> colorFromHex(QStringView hex);

}  // namespace corvanedesign
