/*
 * Reads numbers out of QML values by the type they hold, so strings and booleans fall to the
 * default branch and give nothing.
 */
#include "variant_number.h"

#include "corvanedesign/qml_optional.h"
#include "whole_number.h"

namespace corvanedesign {

std::optional<std::int64_t> variantWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        // ULongLong is not listed here, so it takes the default branch and gives nothing.
        case QMetaType::LongLong:
            return value.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            // Doubles go through exactWholeNumber, so 2.0 gives 2, while 2.5, not-a-number and
            // 1e300 give nothing.
            return exactWholeNumber(value.toDouble());
        default:
            return std::nullopt;
    }
}

std::optional<double> variantNumber(const QVariant& value) {
    // Tested before the type switch, so isAbsent decides what counts as undefined or null.
    if (isAbsent(value)) {
        return std::nullopt;
    }
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        default:
            return std::nullopt;
    }
}

}  // namespace corvanedesign
