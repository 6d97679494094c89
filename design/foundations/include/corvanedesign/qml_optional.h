// Optional values as QML hands them to C++: `undefined` and `null` are absent, anything else present.
//
// QML: the singleton `CVOptional`: `visible: CVOptional.hasText(root.detail)` is the library's one rule for
// showing an optional text (present and not empty); `CVOptional.isPresent(v)`. Pure, main thread for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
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

class CVOptional : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
  public:
    using QObject::QObject;
    Q_INVOKABLE bool isPresent(const QVariant& value) const { return !isAbsent(value); }
    Q_INVOKABLE bool hasText(const QVariant& value) const { return corvanedesign::hasText(value); }
    Q_INVOKABLE QString text(const QVariant& value) const {
        return optionalString(value).value_or(QString());
    }
};

}  // namespace corvanedesign
