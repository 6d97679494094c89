// CVMetric and CVMetricGroup: labelled values for metric tiles, and the group that lays them out on one card.
// Pure values; any thread. A metric without a value is kept in its group but never shown, and a group
// without any value shows nothing at all.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvanedesign {

struct CVMetric {
    QString id;  // always the label, so tiles with one label share an identity
    QString label;
    std::optional<QString> text;

    // The count written with the grouping of the user's current locale ("12,480" in English).
    static CVMetric fromCount(const QString& label, std::optional<std::int64_t> count);
    // A text that is empty once trimmed of white space and line breaks is no value; any other is kept as
    // given, surrounding spaces included.
    static CVMetric fromText(const QString& label, const std::optional<QString>& text);

    bool isEmpty() const { return !text.has_value(); }

    // "label: text" through the "CVMetric" translation context; empty without a value.
    QString accessibilityLabel() const;

    bool operator==(const CVMetric&) const = default;
};

class CVMetricGroup {
  public:
    explicit CVMetricGroup(std::vector<CVMetric> metrics) : metrics_(std::move(metrics)) {}
    // Each (label, count) pair, in order, as CVMetric::fromCount.
    static CVMetricGroup fromCounts(
        const std::vector<std::pair<QString, std::optional<std::int64_t>>>& counts);

    const std::vector<CVMetric>& metrics() const { return metrics_; }
    // The metrics that have a value, in order.
    std::vector<CVMetric> visibleMetrics() const;
    bool isEmpty() const;

  private:
    std::vector<CVMetric> metrics_;
};

}  // namespace corvanedesign
