/*
 * Decides what an app icon tile shows: a one-character uppercase monogram taken from text, a
 * corner radius that grows with the tile size, and which of three contents to draw. The appicon
 * functions hold the rules. CVAppIconRules wraps them for QML: it turns QVariant input into
 * optionals and returns either a null variant or a map of three flags in which exactly one is
 * true.
 */
#include "corvanedesign/cv_app_icon_rules.h"

#include <QTextBoundaryFinder>

#include <cmath>

#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

namespace appicon {

// Walks the text grapheme by grapheme and returns the first one whose base is a letter or digit,
// uppercased, so leading spaces and punctuation are skipped: "  #dev" gives "D". Text with no
// letter or digit gives no monogram.
std::optional<QString> monogram(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, *text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QString character = text->mid(start, end - start);
        // The character's base code point decides; marks that follow it belong to it.
        const char32_t base = character.toUcs4().value(0);
        if (QChar::isLetterOrNumber(base)) return character.toUpper();
        start = end;
    }
    return std::nullopt;
}

double cornerRadius(double size) {
    // The radius is a fixed fraction of the side, rounded to whole pixels: a 64 tile gives 64 ×
    // 0.2237 = 14.3168, so 14.
    return std::round(size * 0.2237);
}

Content content(const QVariant& image, const QVariant& placeholderTint) {
    // An image only wins when it is present and its string is non-empty, so an empty source falls
    // through to the tile choices.
    if (!isAbsent(image) && !image.toString().isEmpty()) return Content::image;
    if (!isAbsent(placeholderTint)) return Content::tintedTile;
    return Content::neutralTile;
}

}  // namespace appicon

QVariant CVAppIconRules::monogram(const QVariant& text) const {
    const auto letter = appicon::monogram(optionalString(text));
    return letter ? QVariant(*letter) : QVariant();
}

QVariantMap CVAppIconRules::content(const QVariant& image, const QVariant& placeholderTint) const {
    const auto chosen = appicon::content(image, placeholderTint);
    return {{QStringLiteral("image"), chosen == appicon::Content::image},
            {QStringLiteral("tintedTile"), chosen == appicon::Content::tintedTile},
            {QStringLiteral("neutralTile"), chosen == appicon::Content::neutralTile}};
}

}  // namespace corvanedesign
