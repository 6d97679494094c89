// What the app switcher chip decides: its spoken texts, whether the second line shows, and what a swipe or an
// accessibility action runs. The chip's view binds to it and keeps no logic of its own.
//
// Main (GUI) thread only. The host's actions are JavaScript functions; an absent action (anything that is not
// callable) makes the swipe towards it do nothing. Errors thrown by an action are the engine's to report.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>
#include <QString>

namespace corvanedesign {

class CVAppSwitcherChipModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY textsChanged)
    Q_PROPERTY(QString statusWord READ statusWord WRITE setStatusWord NOTIFY textsChanged)
    Q_PROPERTY(QJSValue open READ open WRITE setOpen NOTIFY actionsChanged)
    Q_PROPERTY(QJSValue previous READ previous WRITE setPrevious NOTIFY actionsChanged)
    Q_PROPERTY(QJSValue next READ next WRITE setNext NOTIFY actionsChanged)
    Q_PROPERTY(bool showsSubtitle READ showsSubtitle NOTIFY textsChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY textsChanged)
    Q_PROPERTY(QString accessibilityHint READ accessibilityHint CONSTANT)
    Q_PROPERTY(double swipeThreshold READ swipeThreshold CONSTANT)
    Q_PROPERTY(int swipeFeedback READ swipeFeedback NOTIFY swipeFeedbackChanged)

  public:
    explicit CVAppSwitcherChipModel(QObject* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QString subtitle() const { return subtitle_; }
    void setSubtitle(const QString& subtitle);
    QString statusWord() const { return statusWord_; }
    void setStatusWord(const QString& statusWord);
    QJSValue open() const { return open_; }
    void setOpen(const QJSValue& action);
    QJSValue previous() const { return previous_; }
    void setPrevious(const QJSValue& action);
    QJSValue next() const { return next_; }
    void setNext(const QJSValue& action);

    bool showsSubtitle() const { return !subtitle_.isEmpty(); }
    QString accessibilityLabel() const;
    QString accessibilityHint() const;
    double swipeThreshold() const;
    int swipeFeedback() const { return swipeFeedback_; }

    // Activation of the chip: runs open.
    Q_INVOKABLE void performOpen();
    // The end of a drag with total translation (dx, dy): runs next or previous and raises the feedback
    // counter once, or does nothing.
    Q_INVOKABLE void handleSwipeEnd(double dx, double dy);
    // The named accessibility actions "Previous app" and "Next app": run the action when there is one, with
    // no feedback.
    Q_INVOKABLE void performPrevious();
    Q_INVOKABLE void performNext();

  signals:
    void textsChanged();
    void actionsChanged();
    void swipeFeedbackChanged();

  private:
    static void run(QJSValue action);

    QString title_;
    QString subtitle_;
    QString statusWord_;
    QJSValue open_;
    QJSValue previous_;
    QJSValue next_;
    int swipeFeedback_ = 0;
};

}  // namespace corvanedesign
