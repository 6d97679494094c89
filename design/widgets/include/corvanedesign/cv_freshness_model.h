// The QML side of CVFreshnessState: the line and the status the freshness indicator shows. Main thread
// only. `date` is the date of the data; an invalid date (QML's default) is no date, which shows the label
// alone, for live and cached too.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>

#include "corvanedesign/cv_freshness_state.h"

namespace corvanedesign {

class CVFreshnessModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY changed)
    Q_PROPERTY(QString displayText READ displayText NOTIFY changed)
    Q_PROPERTY(int status READ status NOTIFY changed)

  public:
    enum Kind { Live, Cached, Offline };
    Q_ENUM(Kind)

    using QObject::QObject;

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QDateTime date() const { return date_; }
    void setDate(const QDateTime& date);
    QDateTime now() const { return now_; }
    void setNow(const QDateTime& now);

    QString displayText() const;
    int status() const { return state(std::nullopt).status(); }

  signals:
    void changed();

  private:
    CVFreshnessState state(std::optional<CVDate> date) const;

    Kind kind_ = Live;
    QDateTime date_;
    QDateTime now_;
};

}  // namespace corvanedesign
