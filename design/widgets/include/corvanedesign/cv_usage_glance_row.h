// CVUsageGlanceRow: one metered allowance at a glance, as the values the row view shows. The host passes the
// moment (`now`) and the already judged pace; the row stores its fields unchanged and derives its texts
// from CVUsageGlanceWording. A pure value; any thread.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "corvanedesign/cv_date.h"
#include "corvanedesign/cv_usage_pace.h"

namespace corvanedesign {

struct CVUsageGlanceRow {
    QString providerName;
    std::optional<QString> planLabel;  // shown only when not empty
    QString symbol;
    double usedFraction = 0;  // unchanged; the texts and the meter limit it themselves
    std::optional<std::int64_t> windowMinutes;
    std::optional<CVDate> resetsAt;
    CVUsagePace pace;
    bool showsMeter = false;
    CVDate now;
    std::function<void()> action;  // empty: the row is inert

    QString usedLine() const;
    QString resetLine() const;
    QString paceLine() const;
    // Provider, plan, used, reset and pace lines joined with ", ", absent and empty ones left out.
    QString accessibilityText() const;
};

}  // namespace corvanedesign
