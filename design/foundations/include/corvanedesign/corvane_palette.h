// CorvanePalette: one complete colour scheme of the design library, as a plain value.
//
// Thirty colours written "#RRGGBB", one opacity and three identifying fields. The three built-in palettes
// (light, dark and the "Glass" spatial one) are made once, on first use, thread-safely, and each read returns
// an independent copy: changing a copy changes nothing else, in particular not the CVColor tokens, which read
// the built-ins. A palette may hold strings that are no colours; the readers treat those as unparsable.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvanedesign {

struct CorvanePalette {
    QString id;
    QString name;
    bool isDark = false;
    QString bg;
    QString panel;
    QString raised;
    QString sunk;
    QString hair;
    QString hair2;
    QString text;
    QString text2;
    QString text3;
    QString accent;
    QString accentLo;
    QString teal;
    double accentSoftOpacity = 0;
    QString amber;
    QString green;
    QString red;
    QString violet;
    QString greenText;
    QString amberText;
    QString redText;
    QString rail;
    QString termBg;
    QString termBg2;
    QString termLine;
    QString termText;
    QString termDim;
    QString termGreen;
    QString termCyan;
    QString termAmber;
    QString termRed;
    QString termPurple;

    friend bool operator==(const CorvanePalette&, const CorvanePalette&) = default;

    static CorvanePalette light();
    static CorvanePalette dark();
    // The dark palette with its own id, name, hairlines and secondary text strengths.
    static CorvanePalette spatial();

    // One colour field of a palette; the type of every entry of tokenKeyPaths().
    using KeyPath = QString CorvanePalette::*;
    struct TokenKeyPath {
        QString name;
        KeyPath keyPath;
    };
    // The thirty colour fields in field order, by name; id, name, isDark and accentSoftOpacity are not
    // tokens.
    static const QList<QString>& tokenNames();
    static const QList<TokenKeyPath>& tokenKeyPaths();

    // Token name to this palette's string for it, thirty entries.
    QMap<QString, QString> colorTokens() const;

    struct Rgb {
        double r = 0;
        double g = 0;
        double b = 0;
        friend bool operator==(const Rgb&, const Rgb&) = default;
    };
    // The library's one hex rule: "#" and spaces trimmed at both ends (nothing else), then exactly six
    // base-16 digits; "+" and five digits reads as those digits, "-" only with five zeros. Components are 0
    // to 255.
    static std::optional<Rgb> rgbComponents(QStringView hex);

    // True when the colour's relative luminance is below 0.179; false for a string that does not parse.
    static bool isDarkSurface(QStringView hex);
    // The colour's relative luminance, 0 (black) to 1 (white).
    static double relativeLuminance(const Rgb& rgb);
    // The ratio of two opaque colours' relative luminances, 1 to 21.
    static double contrastRatio(const Rgb& first, const Rgb& second);

    // The JSON object whose keys are exactly the 34 field names.
    QJsonObject toJson() const;
    // Requires every one of the 34 keys with the right JSON type; other keys are ignored.
    // Throws PaletteDecodingError naming the first key that is missing or of the wrong type.
    static CorvanePalette fromJson(const QJsonObject& object);
};

class PaletteDecodingError : public std::runtime_error {
  public:
    explicit PaletteDecodingError(const QString& key);
    const QString& key() const { return key_; }

  private:
    QString key_;
};

size_t qHash(const CorvanePalette& palette, size_t seed = 0);

}  // namespace corvanedesign
