/*
 * Reads values passed in from QML as C++ optionals: invalid, null, and a QJSValue holding
 * undefined or null all count as absent.
 */
#include "corvanedesign/qml_optional.h"

#include <QJSValue>

namespace corvanedesign {

bool isAbsent(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return true;
    if (value.userType() == qMetaTypeId<QJSValue>()) {
        const auto js = value.value<QJSValue>();
        return js.isUndefined() || js.isNull();
    }
    return false;
}

std::optional<QString> optionalString(const QVariant& value) {
    if (isAbsent(value)) return std::nullopt;
    return value.toString();
}

std::optional<std::int64_t> optionalInteger(const QVariant& value) {
    if (isAbsent(value)) return std::nullopt;
    bool ok = false;
    // A value that does not convert, such as the text "abc", is absent too.
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

bool hasText(const QVariant& value) {
    const auto text = optionalString(value);
    // Absent and empty text both give false.
    return text && !text->isEmpty();
}

}  // namespace corvanedesign
