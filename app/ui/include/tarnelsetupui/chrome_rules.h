// ChromeRules: the texts and marks of the screen chrome that depend on a value: the wizard's step track
// (names, which capsules are filled, the accessibility label) and the selection mark. QML singleton
// `ChromeRules`; pure, main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tarnelsetup::ui {

class ChromeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList stepNames READ stepNames CONSTANT)

  public:
    using QObject::QObject;

    // "Name", "Network", "USB drive", indexed by the wizard step's raw value.
    static QStringList stepNames();
    // The capsule of step `index` is filled when it is at or before `current`.
    Q_INVOKABLE static bool stepReached(int index, int current);
    Q_INVOKABLE static bool stepIsCurrent(int index, int current) { return index == current; }
    // "Step 2 of 3, Network"; an out-of-range step gives an empty text.
    Q_INVOKABLE static QString stepTrackLabel(int current);
    Q_INVOKABLE static QString selectedSymbol(bool on);
    Q_INVOKABLE static QString selectedLabel(bool on);
};

}  // namespace tarnelsetup::ui
