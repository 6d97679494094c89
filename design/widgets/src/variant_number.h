// Numbers as QML hands them over in a QVariant: undefined and null are absent. Doubles are never passed
// through QVariant's own integer conversion, which is undefined for not-a-number and huge values.
#pragma once

#include <QVariant>
#include <cstdint>
#include <optional>

namespace corvanedesign {

// Whole numbers only (integers, whole doubles inside 64 bits); anything else is absent.
std::optional<std::int64_t> variantWholeNumber(const QVariant& value);

// Any number, not-a-number and infinities included; absent for undefined, null and what is no number.
std::optional<double> variantNumber(const QVariant& value);

}  // namespace corvanedesign
