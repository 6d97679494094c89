// The QML side of CVUsagePace: the host binds the inputs and hands the judged pace to a glance row. Main
// thread only. `windowSeconds` is a number or undefined (no window); `resetsAt` an invalid date (QML's
// default) when there is no reset; an invalid `now` judges nothing (unknown).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QVariant>

#include "corvanedesign/cv_usage_pace.h"

namespace corvanedesign {

class CVUsagePaceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double usedFraction READ usedFraction WRITE setUsedFraction NOTIFY inputsChanged)
    Q_PROPERTY(QVariant windowSeconds READ windowSeconds WRITE setWindowSeconds NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime resetsAt READ resetsAt WRITE setResetsAt NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY inputsChanged)
    Q_PROPERTY(State state READ state NOTIFY paceChanged)
    Q_PROPERTY(QString rawValue READ rawValue NOTIFY paceChanged)
    Q_PROPERTY(int status READ status NOTIFY paceChanged)
    Q_PROPERTY(QDateTime exhaustsAt READ exhaustsAt NOTIFY paceChanged)
    Q_PROPERTY(QVariant elapsedFraction READ elapsedFraction NOTIFY paceChanged)
    Q_PROPERTY(QString paceText READ paceText NOTIFY paceChanged)
    Q_PROPERTY(QString paceDetailText READ paceDetailText NOTIFY paceChanged)

  public:
    // CVUsagePace::State, in its order.
    enum State { PlentyLeft, OnPace, RunningHot, WillRunOut, Unknown };
    Q_ENUM(State)

    using QObject::QObject;

    double usedFraction() const { return usedFraction_; }
    void setUsedFraction(double fraction);
    QVariant windowSeconds() const { return windowSeconds_; }
    void setWindowSeconds(const QVariant& seconds);
    QDateTime resetsAt() const { return resetsAt_; }
    void setResetsAt(const QDateTime& resetsAt);
    QDateTime now() const { return now_; }
    void setNow(const QDateTime& now);

    const CVUsagePace& pace() const { return pace_; }
    State state() const { return static_cast<State>(pace_.state()); }
    QString rawValue() const { return CVUsagePace::rawValue(pace_.state()); }
    int status() const { return CVUsagePace::status(pace_.state()); }
    QDateTime exhaustsAt() const;
    QVariant elapsedFraction() const;
    QString paceText() const;
    QString paceDetailText() const;

  signals:
    void inputsChanged();
    void paceChanged();

  private:
    void judge();

    double usedFraction_ = 0;
    QVariant windowSeconds_;
    QDateTime resetsAt_;
    QDateTime now_;
    CVUsagePace pace_;
};

}  // namespace corvanedesign
