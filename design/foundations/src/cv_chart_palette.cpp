/*
 * Defines chart colours as light/dark pairs: three categorical series, a sequential track and an
 * ordinal ramp built from hex tables. It also maps a fraction or a stage number to a step on that
 * ramp. CVChartPalette hands all of these to QML, resolved against the shared appearance's dark
 * flag, and relays the appearance's changed signal so bindings read the colours again. The step
 * functions return -1 when the ramp is empty, and stepOf turns that into the first series colour.
 */
#include "corvanedesign/cv_chart_palette.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

#include "corvanedesign/cv_color.h"

namespace corvanedesign {

namespace chartpalette {

ColorPair series1() {
    return dynamicColor(hex::series1Light, hex::series1Dark);
}
ColorPair series2() {
    return dynamicColor(hex::series2Light, hex::series2Dark);
}
ColorPair series3() {
    return dynamicColor(hex::series3Light, hex::series3Dark);
}
// The list order fixes the series indices 0 to 2 that series() looks up.
QList<ColorPair> categorical() {
    return {series1(), series2(), series3()};
}
ColorPair sequentialTrack() {
    return dynamicColor(hex::sequentialTrackLight, hex::sequentialTrackDark);
}

QList<ColorPair> ordinalRamp() {
    // Built once, on first call, and pairs only as many entries as the shorter table holds, so
    // tables of unequal length cannot be read past their end.
    static const QList<ColorPair> ramp = [] {
        QList<ColorPair> steps;
        const qsizetype count = std::min(hex::ordinalLight.size(), hex::ordinalDark.size());
        for (qsizetype i = 0; i < count; ++i)
            steps.append(dynamicColor(hex::ordinalLight[i], hex::ordinalDark[i]));
        return steps;
    }();
    return ramp;
}

std::optional<ColorPair> series(std::int64_t index) {
    const auto colours = categorical();
    // Only indices 0, 1 and 2 resolve; 3 or -1 give no colour.
    if (index < 0 || index >= colours.size()) return std::nullopt;
    return colours[static_cast<qsizetype>(index)];
}

int sequentialStep(double fraction, int steps) {
    if (steps <= 0) return -1;
    // NaN, infinities and values at or below zero count as 0, and anything above 1 counts as 1.
    // With 9 steps and a fraction of 0.3: round(8 × 0.3 = 2.4) gives step 2.
    const double clamped = std::isfinite(fraction) && fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    const double step = std::round((steps - 1) * clamped);
    return std::clamp(static_cast<int>(step), 0, steps - 1);
}

int ordinalStep(std::int64_t stage, std::int64_t count, int steps) {
    if (steps <= 0) return -1;
    // With fewer than two stages there is nothing to spread, so the single stage takes the middle
    // step: 9 steps give 4.
    if (count < 2) return steps / 2;
    const std::int64_t t = stage <= 0 ? 0 : std::min(stage, count - 1);
    // Stages are clamped to 0 through count-1 and spread evenly over the ramp. With 9 steps and 5
    // stages, stage 3 gives round(8 × 3 / 4) = 6; stage 10 is clamped to 4 and gives 8.
    const double step = std::round(double(steps - 1) * double(t) / double(count - 1));
    return std::clamp(static_cast<int>(step), 0, steps - 1);
}

}  // namespace chartpalette

namespace {

QVariantList resolved(const QList<ColorPair>& pairs, bool dark) {
    QVariantList colours;
    for (const auto& pair : pairs) colours.append(pair.resolve(dark));
    return colours;
}

}  // namespace

CVChartPalette::CVChartPalette(CVAppearance* appearance, QObject* parent)
    : QObject(parent), appearance_(appearance) {
    // Relaying the appearance signal makes every colour property look changed when the scheme
    // flips.
    if (appearance != nullptr) connect(appearance, &CVAppearance::changed, this, &CVChartPalette::changed);
}

CVChartPalette* CVChartPalette::create(QQmlEngine* engine, QJSEngine* /*scriptEngine*/) {
    // Each instance is new, but all of them read the engine's single shared appearance.
    return new CVChartPalette(appearanceOf(*engine));
}

bool CVChartPalette::dark() const {
    // Without an appearance, the palette resolves to its light colours.
    return appearance_ != nullptr && appearance_->isDark();
}

QColor CVChartPalette::series1() const {
    return chartpalette::series1().resolve(dark());
}
QColor CVChartPalette::series2() const {
    return chartpalette::series2().resolve(dark());
}
QColor CVChartPalette::series3() const {
    return chartpalette::series3().resolve(dark());
}
QVariantList CVChartPalette::categorical() const {
    return resolved(chartpalette::categorical(), dark());
}
QVariantList CVChartPalette::ordinalRamp() const {
    return resolved(chartpalette::ordinalRamp(), dark());
}
QColor CVChartPalette::sequentialTrack() const {
    return chartpalette::sequentialTrack().resolve(dark());
}
QColor CVChartPalette::sunk() const {
    // These three come from the general colour tokens, where an unknown name gives transparent.
    return CVColor::pair(u"sunk").resolve(dark());
}
QColor CVChartPalette::hair() const {
    return CVColor::pair(u"hair").resolve(dark());
}
QColor CVChartPalette::text3() const {
    return CVColor::pair(u"text3").resolve(dark());
}

QVariant CVChartPalette::series(qint64 index) const {
    const auto colour = chartpalette::series(index);
    return colour ? QVariant(colour->resolve(dark())) : QVariant();
}

QColor CVChartPalette::stepOf(int step) const {
    // A negative step only comes from an empty ramp, so the first series colour stands in. The
    // step functions clamp every other value into the ramp's range before it is used as an index
    // here.
    return step < 0 ? series1() : chartpalette::ordinalRamp()[step].resolve(dark());
}

QColor CVChartPalette::sequential(double fraction) const {
    return stepOf(sequentialStep(fraction));
}

QColor CVChartPalette::ordinal(qint64 stage, qint64 count) const {
    return stepOf(ordinalStep(stage, count));
}

int CVChartPalette::sequentialStep(double fraction) const {
    // The ramp's own length is the step count, so the result indexes the ramp directly.
    return chartpalette::sequentialStep(fraction, static_cast<int>(chartpalette::ordinalRamp().size()));
}

int CVChartPalette::ordinalStep(qint64 stage, qint64 count) const {
    return chartpalette::ordinalStep(stage, count, static_cast<int>(chartpalette::ordinalRamp().size()));
}

}  // namespace corvanedesign
