// CVWidgetTexts: the widgets' decisions as functions for QML bindings (what shows, what is spoken), so the
// views only lay out. Stateless; each function forwards to the tested C++ rule of its widget.
//
// Main (GUI) thread, like every QML call. Optional arguments: `undefined` and `null` are absent. Nothing
// fails.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvanedesign {

class CVWidgetTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    using QObject::QObject;

    // Runs a host's action when it is a function and does nothing for an absent one.
    Q_INVOKABLE void run(QJSValue action) const;
    Q_INVOKABLE void runWith(QJSValue action, const QJSValue& argument) const;

    Q_INVOKABLE QString choiceCardLabel(const QString& title, const QString& explanation,
                                        const QVariant& grounding) const;
    // mode is the raw value "single" or "multi"; an unknown mode draws no mark.
    Q_INVOKABLE QString choiceSymbol(const QString& mode, bool isSelected) const;

    Q_INVOKABLE QStringList consoleLines(const QString& text) const;
    // A console without lines shows nothing at all.
    Q_INVOKABLE bool consoleShows(const QStringList& lines) const { return !lines.isEmpty(); }
    Q_INVOKABLE QString consoleDisplayText(const QString& line) const;
    // Infinity without a cap, so Math.min() with the content height gives the box height.
    Q_INVOKABLE double consoleMaximumHeight(const QVariant& maxVisibleLines) const;

    Q_INVOKABLE QString nextUpAccessibilityText(int status, const QVariant& appName, const QString& title,
                                                const QString& reason, const QVariant& actionTitle) const;

    Q_INVOKABLE QString winRowLabel(const QString& headline, const QVariant& detail,
                                    const QVariant& dateLabel) const;
    Q_INVOKABLE bool isStreakHidden(int weeks) const;
    Q_INVOKABLE QString streakText(int weeks) const;
    Q_INVOKABLE QString streakLabel(int weeks, const QVariant& detail) const;
};

}  // namespace corvanedesign
