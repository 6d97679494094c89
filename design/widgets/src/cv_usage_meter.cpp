/*
 * Works out how wide the filled part of a usage bar should be for a given track width, from a
 * fraction clamped by clampedShare.
 */
#include "corvanedesign/cv_usage_meter.h"

#include <algorithm>
#include <cmath>

#include "clamped_share.h"

namespace corvanedesign {

double CVUsageMeter::clampedFraction() const {
    return clampedShare(fraction);
}

std::optional<double> CVUsageMeter::fillWidth(double trackWidth) const {
    const double share = clampedFraction();
    // A share of zero or less means nothing is drawn.
    if (share <= 0) {
        return std::nullopt;
    }
    // A track width that is infinite, not-a-number or negative counts as 0.
    const double track = std::isfinite(trackWidth) ? std::max(trackWidth, 0.0) : 0.0;
    // The fill is never narrower than the bar is tall. For example, a share of 0.01 on a 200-wide
    // track of height 6 gives 6, not 2.
    return std::max(track * share, height);
}

}  // namespace corvanedesign
