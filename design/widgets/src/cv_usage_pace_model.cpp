/*
 * Exposes CVUsagePace to QML. It stores raw inputs, recomputes the judgement whenever any input is
 * set, and offers its results and wording as QML-friendly values. inputsChanged fires on every
 * set. paceChanged fires only when the recomputed pace differs from the previous one.
 */
#include "corvanedesign/cv_usage_pace_model.h"

#include "corvanedesign/cv_usage_glance_wording.h"
#include "variant_number.h"

namespace corvanedesign {

// The model's numeric states must line up with CVUsagePace::State, at least for unknown.
static_assert(static_cast<int>(CVUsagePace::State::unknown) == CVUsagePaceModel::Unknown);

void CVUsagePaceModel::setUsedFraction(double fraction) {
    usedFraction_ = fraction;
    judge();
}

void CVUsagePaceModel::setWindowSeconds(const QVariant& seconds) {
    windowSeconds_ = seconds;
    judge();
}

void CVUsagePaceModel::setResetsAt(const QDateTime& resetsAt) {
    resetsAt_ = resetsAt;
    judge();
}

void CVUsagePaceModel::setNow(const QDateTime& now) {
    now_ = now;
    judge();
}

void CVUsagePaceModel::judge() {
    // Input notifications are emitted before judging, and whether or not the judgement changes.
    emit inputsChanged();
    const std::optional<CVDate> now = cvDateFromQDateTime(now_);
    const CVUsagePace judged =
        now ? CVUsagePace(usedFraction_, variantNumber(windowSeconds_), cvDateFromQDateTime(resetsAt_), *now)
            : CVUsagePace(usedFraction_, std::nullopt, std::nullopt, CVDate{});
    // Skipping equal results keeps listeners such as glance rows from refreshing for nothing.
    if (judged == pace_) {
        return;
    }
    pace_ = judged;
    emit paceChanged();
}

QDateTime CVUsagePaceModel::exhaustsAt() const {
    const auto exhaustsAt = pace_.exhaustsAt();
    // No projected run-out gives an invalid QDateTime.
    return exhaustsAt ? cvDateToQDateTime(*exhaustsAt) : QDateTime();
}

QVariant CVUsagePaceModel::elapsedFraction() const {
    const auto elapsed = pace_.elapsedFraction();
    // No elapsed fraction gives a null QVariant.
    return elapsed ? QVariant(*elapsed) : QVariant();
}

QString CVUsagePaceModel::paceText() const {
    return CVUsageGlanceWording::paceText(pace_);
}

QString CVUsagePaceModel::paceDetailText() const {
    return CVUsageGlanceWording::paceDetailText(pace_);
}

}  // namespace corvanedesign
