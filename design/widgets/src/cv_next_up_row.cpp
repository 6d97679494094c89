/*
 * Builds one accessibility sentence for a "next up" row from its status label, app name, title,
 * reason and action title, in that order.
 */
#include "corvanedesign/cv_next_up_row.h"

#include "corvanedesign/cv_accessibility_label.h"

namespace corvanedesign {

QString CVNextUpRowText::accessibilityText(CVStatus::Value status, const std::optional<QString>& appName,
                                           const QString& title, const QString& reason,
                                           const std::optional<QString>& actionTitle) {
    // An absent app name or action title is passed to joinedAccessibilityLabel as an empty string.
    return joinedAccessibilityLabel({cvstatus::label(status), appName.value_or(QString()), title, reason,
                                     actionTitle.value_or(QString())});
}

}  // namespace corvanedesign
