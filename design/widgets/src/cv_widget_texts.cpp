/*
 * A stateless bridge that QML calls for widget strings and actions. Each method converts QML
 * values such as QVariant, QJSValue and int into the C++ types the design helpers expect, and
 * returns their results. Absent QML values become empty optionals through optionalString. Actions
 * are called only when they are callable.
 */
#include "corvanedesign/cv_widget_texts.h"

#include <limits>

#include "corvanedesign/cv_choice.h"
#include "corvanedesign/cv_console.h"
#include "corvanedesign/cv_next_up_row.h"
#include "corvanedesign/cv_wins.h"
#include "corvanedesign/qml_optional.h"
#include "whole_number.h"

namespace corvanedesign {

namespace {

// Builds a streak from a week count and an optional detail, with the detail left absent by
// default.
CVStreak streak(int weeks, const QVariant& detail = {}) {
    CVStreak value;
    value.weeks = weeks;
    value.detail = optionalString(detail);
    return value;
}

}  // namespace

// A non-callable action, such as undefined, is ignored.
void CVWidgetTexts::run(QJSValue action) const {
    if (action.isCallable()) {
        action.call();
    }
}

void CVWidgetTexts::runWith(QJSValue action, const QJSValue& argument) const {
    if (action.isCallable()) {
        // The argument is passed as the only parameter of the call.
        action.call({argument});
    }
}

QString CVWidgetTexts::choiceCardLabel(const QString& title, const QString& explanation,
                                       const QVariant& grounding) const {
    return combinedAccessibilityLabel(title, explanation, optionalString(grounding));
}

QString CVWidgetTexts::choiceSymbol(const QString& mode, bool isSelected) const {
    const auto parsed = choiceModeFromRaw(mode);
    return parsed ? symbolName(*parsed, isSelected) : QString();
}

QStringList CVWidgetTexts::consoleLines(const QString& text) const {
    return CVConsoleLayout::splitLines(text);
}

QString CVWidgetTexts::consoleDisplayText(const QString& line) const {
    return CVConsoleLayout::displayText(line);
}

double CVWidgetTexts::consoleMaximumHeight(const QVariant& maxVisibleLines) const {
    // No line limit means the console height has no bound.
    if (isAbsent(maxVisibleLines)) {
        return std::numeric_limits<double>::infinity();
    }
    // The line count is truncated toward zero, so 3.7 lines counts as 3.
    return *CVConsoleLayout::maximumHeight(truncatedWholeNumber(maxVisibleLines.toDouble()));
}

QString CVWidgetTexts::nextUpAccessibilityText(int status, const QVariant& appName, const QString& title,
                                               const QString& reason, const QVariant& actionTitle) const {
    // A status number that cvstatus::fromVariant doesn't accept falls back to Idle.
    return CVNextUpRowText::accessibilityText(cvstatus::fromVariant(status).value_or(CVStatus::Idle),
                                              optionalString(appName), title, reason,
                                              optionalString(actionTitle));
}

QString CVWidgetTexts::winRowLabel(const QString& headline, const QVariant& detail,
                                   const QVariant& dateLabel) const {
    return CVWinRowText::accessibilityLabel(headline, optionalString(detail), optionalString(dateLabel));
}

bool CVWidgetTexts::isStreakHidden(int weeks) const {
    // Visibility is judged from the week count alone, without a detail.
    return streak(weeks).isHidden();
}

QString CVWidgetTexts::streakText(int weeks) const {
    // A streak with no text gives an empty string.
    return streak(weeks).streakText().value_or(QString());
}

QString CVWidgetTexts::streakLabel(int weeks, const QVariant& detail) const {
    return streak(weeks, detail).accessibilityLabel();
}

}  // namespace corvanedesign
