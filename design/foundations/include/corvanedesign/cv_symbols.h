// The design library's named symbols: our own single-colour SVG set, drawn tinted by an image provider.
//
// QML: draw one with `CVSymbolImage { name: "wifi"; color: CVColor.text2; font: CVFont.body }` (sized from
// the font, or set `size`), or use the URL form yourself: `CVSymbols.url(name, color)` gives
// "image://cvsymbol/<name>/<AARRGGBB>". `CVSymbols.names` lists the set; an unknown name draws nothing
// (a transparent image, no warning). The provider is added to every engine by registerDesignLibrary.
// Black parts of a symbol take the colour, white parts are cut out. Images are made on the provider's
// thread from the read-only resources.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QStringList>

namespace corvanedesign {

namespace symbols {
inline constexpr auto providerId = "cvsymbol";
QStringList names();
bool has(const QString& name);
// The symbol `name` drawn in `color` on a transparent square of `side` pixels; fully transparent for an
// unknown name.
QImage render(const QString& name, const QColor& color, int side);
QString url(const QString& name, const QColor& color);
}  // namespace symbols

class CVSymbolProvider : public QQuickImageProvider {
  public:
    CVSymbolProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class CVSymbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList names READ names CONSTANT)
  public:
    using QObject::QObject;
    QStringList names() const { return symbols::names(); }
    Q_INVOKABLE bool has(const QString& name) const { return symbols::has(name); }
    Q_INVOKABLE QString url(const QString& name, const QColor& color) const {
        return symbols::url(name, color);
    }
};

}  // namespace corvanedesign
