/*
 * Maps named text roles to a pixel size, weight and family, and builds QFonts from them. The
 * families are fixed names: a text face, a mono face and a tabular-digits face. The tabular-digits
 * face loads from bundled resources only when it is not already registered. monospacedDigits swaps
 * a font's family for the tabular one and keeps its other settings, so numbers line up in columns.
 */
#include "corvanedesign/cv_font.h"

#include <QFontDatabase>

namespace corvanedesign {

namespace {

// Everything a role fixes: size in pixels, weight, and whether it uses the mono family.
struct RoleSize {
    int pixelSize;
    QFont::Weight weight;
    bool monospaced;
};

// The platform text styles at their default sizes: large title 26, title 2 17, headline 13 bold, body 13,
// subheadline 11, caption 10, callout 12 (mono).
RoleSize roleSize(CVFont::Role role) {
    switch (role) {
        case CVFont::Role::display:
            return {26, QFont::DemiBold, false};
        case CVFont::Role::title:
            return {17, QFont::DemiBold, false};
        case CVFont::Role::heading:
            return {13, QFont::Bold, false};
        case CVFont::Role::body:
            return {13, QFont::Normal, false};
        case CVFont::Role::secondary:
            return {11, QFont::Normal, false};
        case CVFont::Role::caption:
            return {10, QFont::Normal, false};
        case CVFont::Role::mono:
            return {12, QFont::Normal, true};
    }
    // Reached only for a value outside the enum's cases, which then falls back to body text.
    return {13, QFont::Normal, false};
}

QFont makeFont(const QString& family, double pixelSize, int weight, QFont::StyleHint hint) {
    QFont font(family);
    font.setStyleHint(hint);
    // Sizes are rounded and never drop below 1 pixel: 0.4 gives 1 and 12.6 gives 13.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace

QString CVFont::textFamily() {
    return QStringLiteral("Inter");
}
QString CVFont::monoFamily() {
    return QStringLiteral("JetBrains Mono");
}
QString CVFont::digitsFamily() {
    return QStringLiteral("Inter Tabular");
}

bool CVFont::loadFamilies() {
    // When the family is already known, loading again would only register duplicate faces.
    if (QFontDatabase::families().contains(digitsFamily())) return true;
    bool loaded = true;
    // Each of the three weights loads on its own; a missing one logs a warning but does not stop
    // the others, and the result is false if any failed.
    for (const char* weight : {"Regular", "SemiBold", "Bold"}) {
        const QString file =
            QStringLiteral(":/CorvaneDesign/fonts/InterTabular-%1.otf").arg(QLatin1String(weight));
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qWarning("CorvaneDesign: cannot load the font %s", qPrintable(file));
            loaded = false;
        }
    }
    return loaded;
}

QFont CVFont::monospacedDigits(const QFont& font) {
    QFont digits(font);
    // Only the family list changes, so size, weight and style carry over from the font passed in.
    digits.setFamilies({digitsFamily()});
    return digits;
}

QFont CVFont::font(Role role) {
    const RoleSize size = roleSize(role);
    // The mono role alone gets the mono family and Monospace hint; all other roles use the text
    // family as sans-serif.
    return size.monospaced ? makeFont(monoFamily(), size.pixelSize, size.weight, QFont::Monospace)
                           : makeFont(textFamily(), size.pixelSize, size.weight, QFont::SansSerif);
}

// The plain integer weight is cast straight to QFont::Weight, so callers pass the QFont weight
// scale.
QFont CVFont::system(double pixelSize, int weight) {
    return makeFont(textFamily(), pixelSize, weight, QFont::SansSerif);
}

}  // namespace corvanedesign
