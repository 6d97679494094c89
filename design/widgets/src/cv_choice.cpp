/*
 * Defines the single and multi choice modes with their raw strings, hints and symbol names. It
 * also defines CVChoiceSelection, which holds the options picked for a question and an optional
 * answer the user types in. The raw strings serve both choiceModeFromRaw and the JSON encode and
 * decode pair, so the two stay in step. CVChoiceSelection keeps the picked ids limited to its
 * option ids and settles picks against the typed answer according to the mode.
 */
#include "corvanedesign/cv_choice.h"

#include "corvanedesign/cv_accessibility_label.h"

namespace corvanedesign {

QString rawValue(CVChoiceMode mode) {
    return mode == CVChoiceMode::single ? QStringLiteral("single") : QStringLiteral("multi");
}

// Matches rawValue exactly and case-sensitively, so "Single" or "" give nullopt.
std::optional<CVChoiceMode> choiceModeFromRaw(const QString& raw) {
    for (const CVChoiceMode mode : {CVChoiceMode::single, CVChoiceMode::multi}) {
        if (raw == rawValue(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<QString> hint(CVChoiceMode mode) {
    if (mode == CVChoiceMode::multi) {
        return QStringLiteral("Choose any that apply");
    }
    return std::nullopt;
}

QString symbolName(CVChoiceMode mode, bool isSelected) {
    if (mode == CVChoiceMode::single) {
        return isSelected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    }
    return isSelected ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
}

QJsonValue encodeChoiceMode(CVChoiceMode mode) {
    return rawValue(mode);
}

CVChoiceMode decodeChoiceMode(const QJsonValue& value) {
    // JSON values that are not strings and unknown strings both throw CVChoiceModeDecodeError.
    if (const auto mode = value.isString() ? choiceModeFromRaw(value.toString()) : std::nullopt) {
        return *mode;
    }
    throw CVChoiceModeDecodeError();
}

std::optional<QString> groundingLine(const std::optional<QString>& source) {
    // An absent or blank source gives no line; " Calendar " becomes "Suggested from your
    // calendar".
    if (!source) {
        return std::nullopt;
    }
    const QString trimmed = source->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("Suggested from your ") + trimmed.toLower();
}

QString combinedAccessibilityLabel(const QString& title, const QString& detail,
                                   const std::optional<QString>& extra) {
    // An absent extra is passed to joinedAccessibilityLabel as an empty string.
    return joinedAccessibilityLabel({title, detail, extra.value_or(QString())});
}

CVChoiceSelection::CVChoiceSelection(QString questionID, CVChoiceMode mode, QStringList optionIDs,
                                     bool allowsOther, const QSet<QString>& selectedIDs, QString otherText)
    : questionID_(std::move(questionID)),
      mode_(mode),
      optionIDs_(std::move(optionIDs)),
      allowsOther_(allowsOther),
      otherText_(std::move(otherText)),
      isWritingOther_(allowsOther_ && !otherText_.trimmed().isEmpty()) {
    // Selected ids that are not among optionIDs are dropped. The typed-answer flag starts on only
    // when other answers are allowed and otherText is not blank.
    for (const QString& id : selectedIDs) {
        if (optionIDs_.contains(id)) {
            selectedIDs_.insert(id);
        }
    }
}

void CVChoiceSelection::toggle(const QString& id) {
    if (!optionIDs_.contains(id)) {
        return;
    }
    // In multi mode the id is flipped in or out, and the typed answer is kept.
    if (mode_ == CVChoiceMode::multi) {
        if (!selectedIDs_.remove(id)) {
            selectedIDs_.insert(id);
        }
        return;
    }
    // In single mode, tapping the picked option clears it and tapping another option replaces it.
    if (selectedIDs_.contains(id)) {
        selectedIDs_.clear();
    } else {
        selectedIDs_ = {id};
    }
    // Picking an option replaces an own answer; clearing the pick leaves the own answer as it was.
    if (!selectedIDs_.isEmpty()) {
        isWritingOther_ = false;
        otherText_.clear();
    }
}

void CVChoiceSelection::setWritingOther(bool on) {
    if (!allowsOther_) {
        return;
    }
    // Turning it off discards the text. Turning it on in single mode clears the pick, since the
    // typed answer takes the place of an option.
    isWritingOther_ = on;
    if (!on) {
        otherText_.clear();
    } else if (mode_ == CVChoiceMode::single) {
        selectedIDs_.clear();
    }
}

std::optional<QString> CVChoiceSelection::ownAnswer() const {
    QString trimmed = otherText_.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

// Follows the order of optionIDs_, not the order in which options were picked.
QStringList CVChoiceSelection::orderedSelectedIDs() const {
    QStringList ordered;
    for (const QString& id : optionIDs_) {
        if (selectedIDs_.contains(id)) {
            ordered.append(id);
        }
    }
    return ordered;
}

}  // namespace corvanedesign
