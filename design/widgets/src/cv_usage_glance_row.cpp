/*
 * Turns a usage glance row's fields into its used, reset and pace lines through
 * CVUsageGlanceWording, and joins them into one accessibility text.
 */
#include "corvanedesign/cv_usage_glance_row.h"

#include "corvanedesign/cv_accessibility_label.h"
#include "corvanedesign/cv_usage_glance_wording.h"

namespace corvanedesign {

QString CVUsageGlanceRow::usedLine() const {
    return CVUsageGlanceWording::usedText(usedFraction, windowMinutes);
}

QString CVUsageGlanceRow::resetLine() const {
    return CVUsageGlanceWording::resetText(resetsAt, now);
}

QString CVUsageGlanceRow::paceLine() const {
    return CVUsageGlanceWording::paceText(pace);
}

QString CVUsageGlanceRow::accessibilityText() const {
    // The provider and plan come first, then the same three lines that are shown. An absent plan
    // label is passed as an empty string.
    return joinedAccessibilityLabel(
        {providerName, planLabel.value_or(QString()), usedLine(), resetLine(), paceLine()});
}

}  // namespace corvanedesign
