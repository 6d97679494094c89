#include "corvanedesign/cv_spring.h"

#include <cmath>
#include <numbers>

namespace corvanedesign {

namespace {

constexpr double kRunInResponses = 1.5;

// The spring's position at `progress` of the run, w t = 2 pi x 1.5 x progress.
double criticallyDamped(double wt) {
    return 1.0 - (1.0 + wt) * std::exp(-wt);
}

qreal springProgress(qreal progress) {
    const double end = 2.0 * std::numbers::pi * kRunInResponses;
    return criticallyDamped(end * progress) / criticallyDamped(end);
}

}  // namespace

int CVSpring::duration(double response) {
    return response > 0 && std::isfinite(response)
               ? static_cast<int>(std::lround(response * kRunInResponses * 1000))
               : 0;
}

QEasingCurve CVSpring::easing() {
    QEasingCurve curve;
    curve.setCustomType(springProgress);
    return curve;
}

}  // namespace corvanedesign
