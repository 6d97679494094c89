/*
 * Adapts metrics for QML. CVMetricModel turns one label and raw QVariant value into a CVMetric.
 * CVMetricGroupModel parses a list of label/value maps into a CVMetricGroup and exposes its
 * visible metrics as maps. metricFromValue decides between text and count for both of them.
 */
#include "corvanedesign/cv_metric_model.h"

#include <QVariantMap>

#include "variant_number.h"

namespace corvanedesign {

// A string variant becomes text. Every other type is read through variantWholeNumber as a count,
// so an empty string is kept as text and then judged by fromText.
CVMetric metricFromValue(const QString& label, const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        return CVMetric::fromText(label, value.toString());
    }
    return CVMetric::fromCount(label, variantWholeNumber(value));
}

void CVMetricModel::setLabel(const QString& label) {
    if (label == metric_.label) {
        return;
    }
    // Changing the label rebuilds the metric from the stored raw value, because the label is also
    // the metric's id.
    metric_ = metricFromValue(label, value_);
    emit changed();
}

void CVMetricModel::setValue(const QVariant& value) {
    // Both value and type must match to skip. That way a number replaced by an equal number of
    // another type, such as int 5 by double 5.0, is still parsed again.
    if (value == value_ && value.typeId() == value_.typeId()) {
        return;
    }
    value_ = value;
    metric_ = metricFromValue(metric_.label, value_);
    emit changed();
}

void CVMetricGroupModel::setMetrics(const QVariantList& metrics) {
    // The raw list is stored as given, alongside the parsed group. An entry that isn't a map
    // yields an empty label and a null value.
    metrics_ = metrics;
    std::vector<CVMetric> parsed;
    for (const QVariant& entry : metrics) {
        const QVariantMap fields = entry.toMap();
        parsed.push_back(metricFromValue(fields.value(QStringLiteral("label")).toString(),
                                         fields.value(QStringLiteral("value"))));
    }
    group_ = CVMetricGroup(std::move(parsed));
    emit changed();
}

QVariantList CVMetricGroupModel::visibleMetrics() const {
    QVariantList visible;
    // Only metrics that visibleMetrics kept are turned into maps here. Their text is read
    // directly.
    for (const CVMetric& metric : group_.visibleMetrics()) {
        visible.append(QVariantMap{{QStringLiteral("id"), metric.id},
                                   {QStringLiteral("label"), metric.label},
                                   {QStringLiteral("text"), *metric.text}});
    }
    return visible;
}

}  // namespace corvanedesign
