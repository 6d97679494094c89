/*
 * Holds the meter data a QML usage bar needs, with two meters that share one bar height. meter_
 * holds the real fraction and shown_ holds a separately set display fraction. Each setter emits
 * changed.
 */
#include "corvanedesign/cv_usage_meter_model.h"

namespace corvanedesign {

void CVUsageMeterModel::setFraction(double fraction) {
    // The clamped value is captured before the change, so clampedFractionChanged fires only when
    // the clamped result actually moves. Two raw values that clamp alike emit only changed.
    const double shown = clampedFraction();
    meter_.fraction = fraction;
    emit changed();
    if (clampedFraction() != shown) {
        emit clampedFractionChanged();
    }
}

void CVUsageMeterModel::setShownFraction(double fraction) {
    shown_.fraction = fraction;
    emit changed();
}

void CVUsageMeterModel::setBarHeight(double height) {
    meter_.height = height;
    // The height is set on both meters so that they keep the same minimum fill width.
    shown_.height = height;
    emit changed();
}

void CVUsageMeterModel::setTrackWidth(double width) {
    trackWidth_ = width;
    emit changed();
}

}  // namespace corvanedesign
