// Floating values to whole numbers without undefined behaviour: values beyond the 64-bit range saturate at
// its ends and not-a-number gives 0, so callers test for it first where it means something else.
#pragma once

#include <cstdint>
#include <optional>

namespace corvanedesign {

// Cut towards zero.
std::int64_t truncatedWholeNumber(double value);

// Halves away from zero.
std::int64_t roundedWholeNumber(double value);

// The value itself when it is a whole number inside the 64-bit range; nothing for fractions, infinities
// and not-a-number.
std::optional<std::int64_t> exactWholeNumber(double value);

}  // namespace corvanedesign
