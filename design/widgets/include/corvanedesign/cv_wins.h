// Texts of the win row and the streak badge. Pure functions, safe on any thread; nothing fails.
#pragma once

#include <QString>

#include <optional>

namespace corvanedesign {

namespace CVWinRowText {
inline constexpr double symbolWidth = 22;
// headline, detail, dateLabel in that order, absent and empty ones left out, joined with ", ".
QString accessibilityLabel(const QString& headline, const std::optional<QString>& detail,
                           const std::optional<QString>& dateLabel);
}  // namespace CVWinRowText

struct CVStreak {
    static constexpr int minimumWeeks = 2;

    long long weeks = 0;
    std::optional<QString> detail;

    bool isHidden() const { return weeks < minimumWeeks; }
    // "N weeks in a row" from two weeks on; none below.
    std::optional<QString> streakText() const;
    // streakText, then ", " and detail when the detail is not empty; empty while hidden.
    QString accessibilityLabel() const;
};

}  // namespace corvanedesign
