// CVColor: the design library's colour tokens, each one colour in the light and another in the dark
// appearance.
//
// QML: the singleton `CVColor`; bind `color: CVColor.text2`, `border.color: CVColor.hair`. Every token
// notifies when CVAppearance switches, so bindings repaint without reloading. `CVColor.accentGradient` is the
// list [teal, accent, accentLo] (a gradient runs top-leading to bottom-trailing); `CVColor.screenBackground`
// is `bg` under its second name; `CVColor.fromHex("#10BFAD")` is a fixed colour, or undefined when
// unparsable. C++: CVColor::pair("text2") gives both sides of a token. Main thread only; tokens never change.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "corvanedesign/color_pair.h"
#include "corvanedesign/cv_appearance.h"

class QQmlEngine;
class QJSEngine;

namespace corvanedesign {

class CVColor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor bg READ bg NOTIFY changed)
    Q_PROPERTY(QColor panel READ panel NOTIFY changed)
    Q_PROPERTY(QColor raised READ raised NOTIFY changed)
    Q_PROPERTY(QColor sunk READ sunk NOTIFY changed)
    Q_PROPERTY(QColor hair READ hair NOTIFY changed)
    Q_PROPERTY(QColor hair2 READ hair2 NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor text2 READ text2 NOTIFY changed)
    Q_PROPERTY(QColor text3 READ text3 NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentLo READ accentLo NOTIFY changed)
    Q_PROPERTY(QColor accentSoft READ accentSoft NOTIFY changed)
    Q_PROPERTY(QColor teal READ teal NOTIFY changed)
    Q_PROPERTY(QColor amber READ amber NOTIFY changed)
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    Q_PROPERTY(QColor violet READ violet NOTIFY changed)
    Q_PROPERTY(QColor greenText READ greenText NOTIFY changed)
    Q_PROPERTY(QColor amberText READ amberText NOTIFY changed)
    Q_PROPERTY(QColor redText READ redText NOTIFY changed)
    Q_PROPERTY(QColor rail READ rail NOTIFY changed)
    Q_PROPERTY(QColor termBg READ termBg NOTIFY changed)
    Q_PROPERTY(QColor termBg2 READ termBg2 NOTIFY changed)
    Q_PROPERTY(QColor termLine READ termLine NOTIFY changed)
    Q_PROPERTY(QColor termText READ termText NOTIFY changed)
    Q_PROPERTY(QColor termDim READ termDim NOTIFY changed)
    Q_PROPERTY(QColor termGreen READ termGreen NOTIFY changed)
    Q_PROPERTY(QColor termCyan READ termCyan NOTIFY changed)
    Q_PROPERTY(QColor termAmber READ termAmber NOTIFY changed)
    Q_PROPERTY(QColor termRed READ termRed NOTIFY changed)
    Q_PROPERTY(QColor termPurple READ termPurple NOTIFY changed)
    Q_PROPERTY(QColor screenBackground READ bg NOTIFY changed)
    Q_PROPERTY(QVariantList accentGradient READ accentGradient NOTIFY changed)
  public:
    explicit CVColor(CVAppearance* appearance, QObject* parent = nullptr);
    static CVColor* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Both sides of the token named `name` (a palette field, "accentSoft" or an alias); transparent for
    // an unknown name.
    static ColorPair pair(QStringView name);

    QColor bg() const { return pick(u"bg"); }
    QColor panel() const { return pick(u"panel"); }
    QColor raised() const { return pick(u"raised"); }
    QColor sunk() const { return pick(u"sunk"); }
    QColor hair() const { return pick(u"hair"); }
    QColor hair2() const { return pick(u"hair2"); }
    QColor text() const { return pick(u"text"); }
    QColor text2() const { return pick(u"text2"); }
    QColor text3() const { return pick(u"text3"); }
    QColor accent() const { return pick(u"accent"); }
    QColor accentLo() const { return pick(u"accentLo"); }
    QColor accentSoft() const { return pick(u"accentSoft"); }
    QColor teal() const { return pick(u"teal"); }
    QColor amber() const { return pick(u"amber"); }
    QColor green() const { return pick(u"green"); }
    QColor red() const { return pick(u"red"); }
    QColor violet() const { return pick(u"violet"); }
    QColor greenText() const { return pick(u"greenText"); }
    QColor amberText() const { return pick(u"amberText"); }
    QColor redText() const { return pick(u"redText"); }
    QColor rail() const { return pick(u"rail"); }
    QColor termBg() const { return pick(u"termBg"); }
    QColor termBg2() const { return pick(u"termBg2"); }
    QColor termLine() const { return pick(u"termLine"); }
    QColor termText() const { return pick(u"termText"); }
    QColor termDim() const { return pick(u"termDim"); }
    QColor termGreen() const { return pick(u"termGreen"); }
    QColor termCyan() const { return pick(u"termCyan"); }
    QColor termAmber() const { return pick(u"termAmber"); }
    QColor termRed() const { return pick(u"termRed"); }
    QColor termPurple() const { return pick(u"termPurple"); }
    QVariantList accentGradient() const;

    Q_INVOKABLE QVariant fromHex(const QString& hex) const;

  signals:
    void changed();

  private:
    QColor pick(QStringView name) const;

    QPointer<CVAppearance> appearance_;
};

}  // namespace corvanedesign
