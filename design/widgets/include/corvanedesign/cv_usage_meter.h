// CVUsageMeter: the thin bar of a used share, as geometry. A pure value; any thread. Not-a-number and
// negative shares show an empty track, shares above 1 a full one; a share too small to see still shows as a
// round dot of the bar's height.
#pragma once

#include <optional>

namespace corvanedesign {

struct CVUsageMeter {
    double fraction = 0;
    double height = 3;

    // `fraction` limited to 0...1.
    double clampedFraction() const;
    // The fill's width on a track `trackWidth` wide: at least `height`; absent when nothing is used.
    std::optional<double> fillWidth(double trackWidth) const;
};

}  // namespace corvanedesign
