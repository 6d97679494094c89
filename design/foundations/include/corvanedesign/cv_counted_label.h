// CVCountedLabel: count-aware words ("1 app", "2 people", "needs" / "need"). A count of 1 or -1 takes the
// singular. Pure functions, any thread.
//
// C++: countedlabel::phrase and its siblings. QML: the singleton `CVCountedLabel`;
// `CVCountedLabel.phrase("app", undefined, 3)` gives "3 apps"; an absent plural or count is `undefined` (or
// null).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace corvanedesign {

namespace countedlabel {
// The singular for a count of magnitude one; otherwise the plural, else the singular with "s".
QString noun(const QString& singular, const std::optional<QString>& plural,
             std::optional<std::int64_t> count);
// The count in plain decimal, a space, and the noun for that count.
QString phrase(const QString& singular, const std::optional<QString>& plural, std::int64_t count);
// The singular for a count of magnitude one, else the plural (both forms given).
QString verb(const QString& singular, const QString& plural, std::optional<std::int64_t> count);
}  // namespace countedlabel

class CVCountedLabel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
  public:
    using QObject::QObject;

    Q_INVOKABLE QString noun(const QString& singular, const QVariant& plural, const QVariant& count) const;
    Q_INVOKABLE QString phrase(const QString& singular, const QVariant& plural, qint64 count) const;
    Q_INVOKABLE QString verb(const QString& singular, const QString& plural, const QVariant& count) const;
};

}  // namespace corvanedesign
