/*
 * Turns palette hex strings into light/dark QColor pairs. Text that rgbComponents rejects becomes
 * transparent inside a pair, while colorFromHex reports it as absent.
 */
#include "corvanedesign/color_pair.h"

namespace corvanedesign {

namespace {

QColor colorAt(QStringView hex, double alpha) {
    const auto rgb = CorvanePalette::rgbComponents(hex);
    if (!rgb) return QColor(Qt::transparent);
    return QColor::fromRgbF(float(rgb->r / 255.0), float(rgb->g / 255.0), float(rgb->b / 255.0),
                            float(alpha));
}

}  // namespace

// The spatial argument is accepted but never read.
ColorPair dynamicColor(QStringView light, QStringView dark, double lightAlpha, double darkAlpha,
                       const std::optional<QString>& /*spatial*/) {
    return ColorPair{colorAt(light, lightAlpha), colorAt(dark, darkAlpha)};
}

// Reads the same field from both built-in palettes through the member pointer.
ColorPair paletteColor(CorvanePalette::KeyPath field) {
    return dynamicColor(CorvanePalette::light().*field, CorvanePalette::dark().*field);
}

std::optional<QColor> colorFromHex(QStringView hex) {
    if (!CorvanePalette::rgbComponents(hex)) return std::nullopt;
    return colorAt(hex, 1.0);
}

}  // namespace corvanedesign
