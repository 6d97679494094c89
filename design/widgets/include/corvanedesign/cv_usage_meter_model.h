// The QML side of CVUsageMeter: what the bar draws on the track it is given. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "corvanedesign/cv_usage_meter.h"

namespace corvanedesign {

class CVUsageMeterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY changed)
    Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY changed)
    Q_PROPERTY(double trackWidth READ trackWidth WRITE setTrackWidth NOTIFY changed)
    // Changes only with the shown share, so an animation keyed to it stays still for other changes.
    Q_PROPERTY(double clampedFraction READ clampedFraction NOTIFY clampedFractionChanged)
    // The share drawn at this moment, which the view moves towards clampedFraction in its animation. The fill
    // follows it, so a share falling to nothing shrinks away before the fill goes.
    Q_PROPERTY(double shownFraction READ shownFraction WRITE setShownFraction NOTIFY changed)
    Q_PROPERTY(bool showsFill READ showsFill NOTIFY changed)
    Q_PROPERTY(double fillWidth READ fillWidth NOTIFY changed)

  public:
    using QObject::QObject;

    double fraction() const { return meter_.fraction; }
    void setFraction(double fraction);
    double barHeight() const { return meter_.height; }
    void setBarHeight(double height);
    double trackWidth() const { return trackWidth_; }
    void setTrackWidth(double width);
    double clampedFraction() const { return meter_.clampedFraction(); }
    double shownFraction() const { return shown_.fraction; }
    void setShownFraction(double fraction);
    bool showsFill() const { return shown_.fillWidth(trackWidth_).has_value(); }
    double fillWidth() const { return shown_.fillWidth(trackWidth_).value_or(0); }

  signals:
    void changed();
    void clampedFractionChanged();

  private:
    CVUsageMeter meter_;
    CVUsageMeter shown_;
    double trackWidth_ = 0;
};

}  // namespace corvanedesign
