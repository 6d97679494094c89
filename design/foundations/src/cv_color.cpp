/*
 * Holds the named colour tokens as light/dark pairs, built once from the palette's key paths plus
 * two derived entries. CVColor resolves a token against the shared appearance's dark flag. It
 * relays the appearance's changed signal so QML bindings on its colours refresh.
 */
#include "corvanedesign/cv_color.h"

#include <QHash>
#include <QQmlEngine>

namespace corvanedesign {

namespace {

QHash<QString, ColorPair> makeTokens() {
    QHash<QString, ColorPair> tokens;
    for (const auto& entry : CorvanePalette::tokenKeyPaths())
        tokens.insert(entry.name, paletteColor(entry.keyPath));
    const CorvanePalette light = CorvanePalette::light();
    const CorvanePalette dark = CorvanePalette::dark();
    // The accent colour is paired with each scheme's own soft opacity, which gives a translucent
    // accent.
    tokens.insert(QStringLiteral("accentSoft"),
                  dynamicColor(light.accent, dark.accent, light.accentSoftOpacity, dark.accentSoftOpacity));
    // Aliases bg after the loop has inserted it; a missing bg would give a default pair.
    tokens.insert(QStringLiteral("screenBackground"), tokens.value(QStringLiteral("bg")));
    return tokens;
}

}  // namespace

CVColor::CVColor(CVAppearance* appearance, QObject* parent) : QObject(parent), appearance_(appearance) {
    if (appearance != nullptr) connect(appearance, &CVAppearance::changed, this, &CVColor::changed);
}

CVColor* CVColor::create(QQmlEngine* engine, QJSEngine* /*scriptEngine*/) {
    return new CVColor(appearanceOf(*engine));
}

ColorPair CVColor::pair(QStringView name) {
    static const QHash<QString, ColorPair> tokens = makeTokens();
    // An unknown name does not fail: it resolves to transparent in both schemes.
    return tokens.value(name.toString(), ColorPair{QColor(Qt::transparent), QColor(Qt::transparent)});
}

QColor CVColor::pick(QStringView name) const {
    return pair(name).resolve(appearance_ != nullptr && appearance_->isDark());
}

QVariantList CVColor::accentGradient() const {
    // The gradient stops run teal, then accent, then accentLo.
    return {teal(), accent(), accentLo()};
}

QVariant CVColor::fromHex(const QString& hex) const {
    const auto color = colorFromHex(hex);
    // Hex text that does not parse gives a null variant.
    return color ? QVariant(*color) : QVariant();
}

}  // namespace corvanedesign
