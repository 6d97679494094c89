// CVChartPalette: the design library's colours for data: three series colours, a five-step blue ramp read by
// fraction or by stage, a meter track and named roles. Each colour follows the appearance like CVColor.
//
// QML: the singleton `CVChartPalette`: series1..3 (seriesBlue = series1), categorical, sequentialRamp,
// ordinalRamp, sequentialTrack (blueWash = sequentialTrack), divergingPositive/Negative/Midpoint, grid,
// axisLabel, deemphasis; all notify on appearance changes. A binding that picks a step and must follow the
// appearance indexes a ramp: `CVChartPalette.sequentialRamp[CVChartPalette.sequentialStep(fraction)]`,
// `CVChartPalette.ordinalRamp[CVChartPalette.ordinalStep(stage, count)]`, `CVChartPalette.categorical[i]`.
// C++: the pure step rules below, any thread. Main thread for the QML object.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>

#include "corvanedesign/color_pair.h"
#include "corvanedesign/cv_appearance.h"

class QQmlEngine;
class QJSEngine;

namespace corvanedesign {

namespace chartpalette {
namespace hex {
inline const QString series1Light = QStringLiteral("#2A78D6");
inline const QString series1Dark = QStringLiteral("#3987E5");
inline const QString series2Light = QStringLiteral("#EB6834");
inline const QString series2Dark = QStringLiteral("#D95926");
inline const QString series3Light = QStringLiteral("#1BAF7A");
inline const QString series3Dark = QStringLiteral("#199E70");
inline const QStringList ordinalLight{"#86B6EF", "#5598E7", "#2A78D6", "#1C5CAB", "#104281"};
inline const QStringList ordinalDark{"#184F95", "#256ABF", "#3987E5", "#6DA7EC", "#9EC5F4"};
inline const QString sequentialTrackLight = QStringLiteral("#CDE2FB");
inline const QString sequentialTrackDark = QStringLiteral("#104281");
inline const QString lightSurface = QStringLiteral("#FFFFFF");
inline const QString darkSurface = QStringLiteral("#0D0E11");
inline const QStringList categoricalLight{"#2A78D6", "#EB6834", "#1BAF7A"};
inline const QStringList categoricalDark{"#3987E5", "#D95926", "#199E70"};
}  // namespace hex

ColorPair series1();
ColorPair series2();
ColorPair series3();
QList<ColorPair> categorical();
// The two ordinal arrays paired step by step; extra steps of the longer one are dropped.
QList<ColorPair> ordinalRamp();
ColorPair sequentialTrack();

// The categorical colour at `index`, none outside 0..2.
std::optional<ColorPair> series(std::int64_t index);
// The step of a ramp of `steps` colours for a fraction in 0..1 (not-a-number, infinities and non-positive
// values count as 0; above 1 as 1); halves round up. -1 for an empty ramp (its callers use series1).
int sequentialStep(double fraction, int steps);
// The step for stage `stage` of `count` stages spread over a ramp of `steps`; the middle step for fewer than
// two stages. -1 for an empty ramp.
int ordinalStep(std::int64_t stage, std::int64_t count, int steps);
}  // namespace chartpalette

class CVChartPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor series1 READ series1 NOTIFY changed)
    Q_PROPERTY(QColor seriesBlue READ series1 NOTIFY changed)
    Q_PROPERTY(QColor series2 READ series2 NOTIFY changed)
    Q_PROPERTY(QColor series3 READ series3 NOTIFY changed)
    Q_PROPERTY(QVariantList categorical READ categorical NOTIFY changed)
    Q_PROPERTY(QVariantList sequentialRamp READ ordinalRamp NOTIFY changed)
    Q_PROPERTY(QColor sequentialTrack READ sequentialTrack NOTIFY changed)
    Q_PROPERTY(QColor blueWash READ sequentialTrack NOTIFY changed)
    Q_PROPERTY(QVariantList ordinalRamp READ ordinalRamp NOTIFY changed)
    Q_PROPERTY(QColor divergingPositive READ series1 NOTIFY changed)
    Q_PROPERTY(QColor divergingNegative READ series2 NOTIFY changed)
    Q_PROPERTY(QColor divergingMidpoint READ sunk NOTIFY changed)
    Q_PROPERTY(QColor grid READ hair NOTIFY changed)
    Q_PROPERTY(QColor axisLabel READ text3 NOTIFY changed)
    Q_PROPERTY(QColor deemphasis READ text3 NOTIFY changed)
  public:
    explicit CVChartPalette(CVAppearance* appearance, QObject* parent = nullptr);
    static CVChartPalette* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QColor series1() const;
    QColor series2() const;
    QColor series3() const;
    QVariantList categorical() const;
    QVariantList ordinalRamp() const;
    QColor sequentialTrack() const;
    QColor sunk() const;
    QColor hair() const;
    QColor text3() const;

    // The current appearance's colour; undefined outside 0..2.
    Q_INVOKABLE QVariant series(qint64 index) const;
    Q_INVOKABLE QColor sequential(double fraction) const;
    Q_INVOKABLE QColor ordinal(qint64 stage, qint64 count) const;
    Q_INVOKABLE int sequentialStep(double fraction) const;
    Q_INVOKABLE int ordinalStep(qint64 stage, qint64 count) const;

  signals:
    void changed();

  private:
    bool dark() const;
    QColor stepOf(int step) const;

    QPointer<CVAppearance> appearance_;
};

}  // namespace corvanedesign
