/*
 * Accessibility labels for win rows and streaks, each built through combinedAccessibilityLabel
 * with an absent detail passed on as an empty QString.
 */
#include "corvanedesign/cv_wins.h"

#include "corvanedesign/cv_choice.h"

namespace corvanedesign {

QString CVWinRowText::accessibilityLabel(const QString& headline, const std::optional<QString>& detail,
                                         const std::optional<QString>& dateLabel) {
    return combinedAccessibilityLabel(headline, detail.value_or(QString()), dateLabel);
}

std::optional<QString> CVStreak::streakText() const {
    if (isHidden()) {
        return std::nullopt;
    }
    // For weeks = 3 this gives "3 weeks in a row".
    return QString::number(weeks) + QStringLiteral(" weeks in a row");
}

QString CVStreak::accessibilityLabel() const {
    const auto text = streakText();
    // A hidden streak gets an empty label instead of one built around missing text.
    if (!text) {
        return {};
    }
    return combinedAccessibilityLabel(*text, detail.value_or(QString()), std::nullopt);
}

}  // namespace corvanedesign
