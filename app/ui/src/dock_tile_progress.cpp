#include "tarnelsetupui/dock_tile_progress.h"

#include <algorithm>
#include <cmath>

namespace tarnelsetup::ui {

namespace {

// Outside 0...1 (or not a number) the progress is a caller's slip; the bar shows the nearest end rather than
// an out-of-range integer conversion.
double clamped(double fraction) {
    if (std::isnan(fraction)) {
        return 0.0;
    }
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

void DockTileProgress::updateDockTileProgress(double fraction, bool clear) {
    if (clear) {
        lastPercent_.reset();
        sink_.clearProgress();
        return;
    }
    const double shown = clamped(fraction);
    const int percent = static_cast<int>(std::round(shown * 100.0));
    if (lastPercent_ == percent) {
        return;
    }
    lastPercent_ = percent;
    sink_.showProgress(shown, percent);
}

double dockTileFillWidth(double barWidth, double fraction) {
    return std::max((barWidth - 4.0) * clamped(fraction), 8.0);
}

}  // namespace tarnelsetup::ui
