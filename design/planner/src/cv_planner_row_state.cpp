/*
 * Builds a row's spoken description by joining the status label, title, app name, version and type
 * label with commas, skipping any part that is absent or empty. The row-state object passes its
 * stored fields through the same function.
 */
#include "corvanedesign/cv_planner_row_state.h"

#include <QStringList>

namespace corvanedesign {

QString plannerRowAccessibilityText(CVStatus::Value status, const QString& title,
                                    const std::optional<QString>& appName,
                                    const std::optional<QString>& version,
                                    const std::optional<QString>& typeLabel) {
    QStringList parts;
    // The order is fixed. Title "Dark mode", no app and version "2.0" give the status label, then
    // "Dark mode, 2.0".
    for (const std::optional<QString>& part : {std::optional<QString>(cvstatus::label(status)),
                                               std::optional<QString>(title), appName, version, typeLabel}) {
        if (part && !part->isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.join(QStringLiteral(", "));
}

CVPlannerRowState::CVPlannerRowState(QObject* parent) : QObject(parent) {}

QString CVPlannerRowState::accessibilityText() const {
    return plannerRowAccessibilityText(status_, title_, appName_, version_, typeLabel_);
}

}  // namespace corvanedesign
