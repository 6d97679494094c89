// Optional values as QML hands them to C++: `undefined` and `null` are absent, anything else present.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace corvanedesign {

bool isAbsent(const QVariant& value);
std::optional<QString> optionalString(const QVariant& value);
std::optional<std::int64_t> optionalInteger(const QVariant& value);
// Present and not the empty text: the library's rule for showing an optional text.
bool hasText(const QVariant& value);

}  // namespace corvanedesign
