// CVFont: the design library's type scale. Inter for the text roles, JetBrains Mono for `mono`; the pixel
// sizes live in one table (cv_font.cpp), where a platform text style's point size is taken as Qt pixels.
//
// QML: the singleton `CVFont`; bind `font: CVFont.body`. Roles: display, title, heading (= headline), body,
// secondary (= subheadline), caption, mono. `CVFont.system(pixelSize, Font.Light)` is the text family at any
// size and weight, for the few views that size a font from their own measures. Fonts never change; main
// thread only (QFont is not shared across threads here).
//
// Digits of equal width: `CVFont.monospacedDigits(CVFont.caption)` is that font in "Inter Tabular", a copy of
// Inter made at build time whose digits are its tabular figures (Qt 6.4 has no font-feature switch). Letters
// stay Inter's. loadFamilies() adds that family to the application's fonts; registerDesignLibrary calls it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>

namespace corvanedesign {

class CVFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont display READ display CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont heading READ heading CONSTANT)
    Q_PROPERTY(QFont headline READ heading CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont secondary READ secondary CONSTANT)
    Q_PROPERTY(QFont subheadline READ secondary CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont mono READ mono CONSTANT)
    Q_PROPERTY(QString digitsFamily READ digitsFamily CONSTANT)
  public:
    enum class Role { display, title, heading, body, secondary, caption, mono };

    using QObject::QObject;

    static QFont font(Role role);
    // The text family at `pixelSize` and `weight` (QFont::Weight values, as QML's Font.* constants).
    Q_INVOKABLE static QFont system(double pixelSize, int weight = QFont::Normal);

    // `font` with the text family's letters and digits of equal width, every other attribute kept.
    Q_INVOKABLE static QFont monospacedDigits(const QFont& font);

    static QString textFamily();
    static QString monoFamily();
    static QString digitsFamily();
    // Adds the equal-digit family from the library's resources, once per process; needs a GUI application.
    // False when a face cannot be loaded.
    static bool loadFamilies();

    QFont display() const { return font(Role::display); }
    QFont title() const { return font(Role::title); }
    QFont heading() const { return font(Role::heading); }
    QFont body() const { return font(Role::body); }
    QFont secondary() const { return font(Role::secondary); }
    QFont caption() const { return font(Role::caption); }
    QFont mono() const { return font(Role::mono); }
};

}  // namespace corvanedesign
