// The QML side of metric tiles: CVMetricModel decides what one tile shows, CVMetricGroupModel which tiles a
// group shows. Main thread only, like every QML object.
//
// A value from QML is a text (kept by CVMetric::fromText's rule), a whole number (a count, written with
// the locale's grouping), or anything else (undefined, null, a fraction, not-a-number): no value.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariant>

#include "corvanedesign/cv_metric.h"

namespace corvanedesign {

CVMetric metricFromValue(const QString& label, const QVariant& value);

class CVMetricModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)

  public:
    using QObject::QObject;

    QString label() const { return metric_.label; }
    void setLabel(const QString& label);
    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    QString text() const { return metric_.text.value_or(QString()); }
    bool shown() const { return !metric_.isEmpty(); }
    QString accessibilityLabel() const { return metric_.accessibilityLabel(); }

  signals:
    void changed();

  private:
    QVariant value_;
    CVMetric metric_;
};

// `metrics` is a list of {label, value} objects; `visibleMetrics` the ones with a value, each as
// {id, label, text}, in order.
class CVMetricGroupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList metrics READ metrics WRITE setMetrics NOTIFY changed)
    Q_PROPERTY(QVariantList visibleMetrics READ visibleMetrics NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

  public:
    using QObject::QObject;

    QVariantList metrics() const { return metrics_; }
    void setMetrics(const QVariantList& metrics);
    QVariantList visibleMetrics() const;
    bool isEmpty() const { return group_.isEmpty(); }

  signals:
    void changed();

  private:
    QVariantList metrics_;
    CVMetricGroup group_{{}};
};

}  // namespace corvanedesign
