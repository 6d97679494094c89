// QmlWarningCounter: counts the QML warnings a program logs while it lives (a warning, critical or fatal
// message from the QML engine's categories or naming a .qml file), for the gallery and the screens programs,
// which fail on any. The platform's own notes (a missing runtime folder under Xvfb, say) do not count. Every
// message still goes on to the handler that was there before, which comes back when the counter goes.
// Construct it before the application object, so start-up warnings count too. One counter at a time per
// process (Qt has one message handler); any thread may log.
#pragma once

#include <QString>
#include <QtGlobal>

namespace corvanedesign {

class QmlWarningCounter {
  public:
    QmlWarningCounter();
    ~QmlWarningCounter();
    QmlWarningCounter(const QmlWarningCounter&) = delete;
    QmlWarningCounter& operator=(const QmlWarningCounter&) = delete;

    int count() const;

    // Whether a message counts as a QML warning.
    static bool isQmlWarning(QtMsgType type, const char* category, const QString& message);
};

}  // namespace corvanedesign
