/*
 * Converts doubles to int64_t by truncating or rounding first and then clamping, so the final cast
 * only sees values inside the range.
 */
#include "whole_number.h"

#include <cmath>
#include <limits>

namespace corvanedesign {

namespace {

// 2^63 is exact as a double, unlike the largest int64_t.
constexpr double kTwoToThe63 = 9223372036854775808.0;

std::int64_t saturated(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    // The comparison is >= because the largest int64_t, 2^63 - 1, becomes 2^63 as a double; -2^63
    // itself is exact and casts without loss.
    if (whole >= kTwoToThe63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (whole < -kTwoToThe63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t truncatedWholeNumber(double value) {
    return saturated(std::trunc(value));
}

std::int64_t roundedWholeNumber(double value) {
    return saturated(std::round(value));
}

std::optional<std::int64_t> exactWholeNumber(double value) {
    // A fraction fails the trunc test, and so does not-a-number because NaN never equals itself;
    // infinities pass it and are caught by the range checks.
    if (std::trunc(value) != value || value >= kTwoToThe63 || value < -kTwoToThe63) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace corvanedesign
