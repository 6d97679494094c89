// The message views' texts and decisions: the decision banner's and the empty state's action button, and the
// platform-update note's fixed copy.
//
// QML: `CVMessageRules.showsAction(actionTitle, action)`: a button only when both a title (the empty text
// included) and a callable action are given. The singleton `CVPlatformUpdateCopy` holds title, detail, symbol
// and status, and `CVPlatformUpdateCopy.detailWith(fallbackNote)` / `accessibleNameWith(fallbackNote)`.
// Pure; main thread for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>

#include "corvanedesign/cv_status.h"

namespace corvanedesign {

class CVMessageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
  public:
    using QObject::QObject;
    Q_INVOKABLE bool showsAction(const QVariant& actionTitle, const QJSValue& action) const;
};

namespace platformupdatecopy {
inline const QString title = QStringLiteral("Needs a platform update");
inline const QString detail = QStringLiteral("This screen uses an endpoint your Corvane hasn't shipped yet.");
inline const QString symbol = QStringLiteral("arrow.up.circle");
inline constexpr CVStatus::Value status = CVStatus::Idle;
// The sentence, then one space and the note when a non-empty note is given.
QString detailWith(const std::optional<QString>& fallbackNote);
QString accessibleNameWith(const std::optional<QString>& fallbackNote);
}  // namespace platformupdatecopy

class CVPlatformUpdateCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(int status READ status CONSTANT)
  public:
    using QObject::QObject;
    QString title() const { return platformupdatecopy::title; }
    QString detail() const { return platformupdatecopy::detail; }
    QString symbol() const { return platformupdatecopy::symbol; }
    int status() const { return platformupdatecopy::status; }
    Q_INVOKABLE QString detailWith(const QVariant& fallbackNote) const;
    Q_INVOKABLE QString accessibleNameWith(const QVariant& fallbackNote) const;
};

}  // namespace corvanedesign
