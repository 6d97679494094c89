/*
 * Joins the non-empty parts of a spoken label with ", " in the given order; all empty parts give
 * an empty string.
 */
#include "corvanedesign/cv_accessibility_label.h"

#include <QStringList>

namespace corvanedesign {

QString joinedAccessibilityLabel(std::initializer_list<QString> parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(QStringLiteral(", "));
}

}  // namespace corvanedesign
