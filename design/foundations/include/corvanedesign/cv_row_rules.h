// CVRowRules: what a list row and a section header show, decided once for their QML views.
//
// QML: the singleton `CVRowRules`. `CVRowRules.leading(status, symbol)` gives {slot, dot, symbol,
// accessibleName}: a status (a CVStatus value) wins over a symbol, neither means no slot at all.
// `CVRowRules.displayedCount(count)` is the count, or undefined for none and 0; `CVRowRules.countText(count)`
// writes it with the current locale's grouping. Pure; main thread for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace corvanedesign {

namespace rowrules {
enum class Leading { none, statusDot, symbol };
Leading leading(const QVariant& status, const QVariant& symbol);
std::optional<std::int64_t> displayedCount(const QVariant& count);
QString countText(std::int64_t count);
}  // namespace rowrules

class CVRowRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
  public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap leading(const QVariant& status, const QVariant& symbol) const;
    Q_INVOKABLE QVariant displayedCount(const QVariant& count) const;
    Q_INVOKABLE QString countText(const QVariant& count) const;
};

}  // namespace corvanedesign
