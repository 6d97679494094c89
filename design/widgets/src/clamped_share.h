// A share of a whole limited to 0...1, with not-a-number counted as nothing used.
#pragma once

#include <algorithm>

namespace corvanedesign {

inline double clampedShare(double share) {
    return share >= 0 ? std::min(share, 1.0) : 0.0;
}

}  // namespace corvanedesign
