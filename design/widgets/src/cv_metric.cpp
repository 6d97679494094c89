/*
 * Builds labelled metrics from counts or free text, and groups them so that empty metrics can be
 * hidden. Counts are formatted with the current default locale. Both factories use the label as
 * the metric's id and its label. A group keeps its metrics in order and only filters them when
 * asked for the visible ones.
 */
#include "corvanedesign/cv_metric.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace corvanedesign {

namespace {

// A default QLocale follows the application's current locale each time it is made, so no formatter is kept.
QString countText(std::int64_t count) {
    // Falls back to plain digits if the locale produces no text.
    QString text = QLocale().toString(static_cast<qlonglong>(count));
    if (text.isEmpty()) {
        text = QString::number(count);
    }
    return text;
}

}  // namespace

CVMetric CVMetric::fromCount(const QString& label, std::optional<std::int64_t> count) {
    // An absent count leaves the metric with no text.
    return {label, label, count ? std::optional<QString>(countText(*count)) : std::nullopt};
}

CVMetric CVMetric::fromText(const QString& label, const std::optional<QString>& text) {
    // Text that is only whitespace is treated like absent text.
    if (!text || text->trimmed().isEmpty()) {
        return {label, label, std::nullopt};
    }
    return {label, label, text};
}

QString CVMetric::accessibilityLabel() const {
    // A metric without text has no accessibility label at all.
    if (!text) {
        return {};
    }
    // One pass over both arguments, so a label holding "%2" stays as written.
    return QCoreApplication::translate("CVMetric", "%1: %2").arg(label, *text);
}

// Metrics are built in the order of the given pairs, and that order is kept in the group.
CVMetricGroup CVMetricGroup::fromCounts(
    const std::vector<std::pair<QString, std::optional<std::int64_t>>>& counts) {
    std::vector<CVMetric> metrics;
    metrics.reserve(counts.size());
    for (const auto& [label, count] : counts) {
        metrics.push_back(CVMetric::fromCount(label, count));
    }
    return CVMetricGroup(std::move(metrics));
}

// Returns copies of the metrics whose isEmpty is false, in their original order.
std::vector<CVMetric> CVMetricGroup::visibleMetrics() const {
    std::vector<CVMetric> visible;
    std::copy_if(metrics_.begin(), metrics_.end(), std::back_inserter(visible),
                 [](const CVMetric& metric) { return !metric.isEmpty(); });
    return visible;
}

// A group with no metrics also counts as empty, since all_of is true over an empty range.
bool CVMetricGroup::isEmpty() const {
    return std::all_of(metrics_.begin(), metrics_.end(),
                       [](const CVMetric& metric) { return metric.isEmpty(); });
}

}  // namespace corvanedesign
