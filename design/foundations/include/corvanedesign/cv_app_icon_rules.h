// CVAppIconRules: the app icon's monogram, corner radius and content choice.
//
// QML: the singleton `CVAppIconRules`; `monogram(text)` (undefined when none), `cornerRadius(size)`,
// `content(image, placeholderTint)`: {image, tintedTile, neutralTile}, one of them true: the image when a URL
// is given, else the tinted tile when a tint is, else the neutral tile. Pure; main thread for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace corvanedesign {

namespace appicon {
enum class Content { image, tintedTile, neutralTile };
Content content(const QVariant& image, const QVariant& placeholderTint);
// The first user-perceived character that is a letter or a number, upper-cased; none for no text, the empty
// text, or a text without letters and numbers.
std::optional<QString> monogram(const std::optional<QString>& text);
// size x 0.2237 to the nearest whole point, halves away from zero.
double cornerRadius(double size);
}  // namespace appicon

class CVAppIconRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
  public:
    using QObject::QObject;
    Q_INVOKABLE QVariant monogram(const QVariant& text) const;
    Q_INVOKABLE double cornerRadius(double size) const { return appicon::cornerRadius(size); }
    Q_INVOKABLE QVariantMap content(const QVariant& image, const QVariant& placeholderTint) const;
};

}  // namespace corvanedesign
