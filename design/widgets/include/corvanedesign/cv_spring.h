// CVSpring: a spring without overshoot (damping fraction 1) given by its response, as the duration and easing
// curve of a Qt Quick animation. Qt Quick 6.4's SpringAnimation steps in its own units and takes no response
// time, so the spring's motion is written out instead: with w = 2 pi / response,
//   x(t) = 1 - (1 + w t) e^(-w t),
// run for 1.5 x response (then within 0.1% of its target) and scaled to end exactly at 1. The curve has the
// same shape for every response, so one easing serves all; only the duration follows the response.
//
// QML: `duration: CVSpring.duration(CVSpring.usageMeterResponse); easing: CVSpring.easing` on an animation.
// The views read their responses from here, so the tests check the springs the views run. Stateless.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QEasingCurve>
#include <QObject>

namespace corvanedesign {

class CVSpring : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve easing READ easing CONSTANT)
    Q_PROPERTY(double interviewStepResponse READ interviewStepResponse CONSTANT)
    Q_PROPERTY(double usageMeterResponse READ usageMeterResponse CONSTANT)
  public:
    using QObject::QObject;

    // Seconds.
    static constexpr double kInterviewStepResponse = 0.2;
    static constexpr double kUsageMeterResponse = 0.25;

    // Milliseconds for a spring of `response` seconds.
    Q_INVOKABLE static int duration(double response);
    static QEasingCurve easing();
    double interviewStepResponse() const { return kInterviewStepResponse; }
    double usageMeterResponse() const { return kUsageMeterResponse; }
};

}  // namespace corvanedesign
