// CVStatus: the four-valued state of anything the user watches, in attention order: blocked, needs you,
// working, idle. Each has a label, a text colour, a dot colour, a symbol name and its raw JSON string.
//
// QML: the singleton `CVStatus`; values `CVStatus.Blocked`, `CVStatus.NeedsYou`, `CVStatus.Working`,
// `CVStatus.Idle` (declaration order = attentionRank); `CVStatus.label(s)`, `CVStatus.symbol(s)`,
// `CVStatus.rawValue(s)`, `CVStatus.fromRawValue("needsYou")` (undefined for any other text),
// `CVStatus.attentionRank(s)`, `CVStatus.allCases`, `CVStatus.orIdle(optionalStatus)`. Colours are token
// names, so bindings follow the appearance: `color: CVColor[CVStatus.colorToken(s)]` (text),
// `CVColor[CVStatus.markToken(s)]` (dot). C++: the cvstatus functions below; pure, any thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace corvanedesign {

class CVStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList allCases READ allCases CONSTANT)
  public:
    enum Value { Blocked, NeedsYou, Working, Idle };
    Q_ENUM(Value)

    using QObject::QObject;

    QVariantList allCases() const;
    Q_INVOKABLE QString label(int status) const;
    Q_INVOKABLE QString rawValue(int status) const;
    Q_INVOKABLE QVariant fromRawValue(const QString& raw) const;
    Q_INVOKABLE QString symbol(int status) const;
    Q_INVOKABLE int attentionRank(int status) const;
    Q_INVOKABLE QString colorToken(int status) const;
    Q_INVOKABLE QString markToken(int status) const;
    // `status` when it is one of the four values, else Idle: for views that draw a dot only when a status is
    // given.
    Q_INVOKABLE int orIdle(const QVariant& status) const;
    // What a status text shows: `text` when present (the empty text included), else the status's label.
    Q_INVOKABLE QString displayText(int status, const QVariant& text) const;
};

class StatusDecodingError : public std::runtime_error {
  public:
    StatusDecodingError();
};

namespace cvstatus {
using Value = CVStatus::Value;
inline constexpr Value allCases[] = {CVStatus::Blocked, CVStatus::NeedsYou, CVStatus::Working,
                                     CVStatus::Idle};
QString label(Value status);
QString rawValue(Value status);
// Exact, case-sensitive match of the four raw strings.
std::optional<Value> fromRawValue(QStringView raw);
QString symbol(Value status);
int attentionRank(Value status);
// CVColor token names of the text colour and of the dot fill.
QString colorToken(Value status);
QString markToken(Value status);
// A value QML handed over (an enum number), if it is one of the four.
std::optional<Value> fromVariant(const QVariant& value);

QJsonValue toJson(Value status);
// Throws StatusDecodingError for anything but one of the four raw strings.
Value fromJson(const QJsonValue& json);
}  // namespace cvstatus

}  // namespace corvanedesign
