// Choice vocabulary for answering one multiple-choice question: the mode, the option record, the answer state
// with its rules, and the library's rule for one spoken label built from several parts.
//
// Plain values and pure functions: safe on any thread. Only decoding a mode from outside data can fail, with
// CVChoiceModeDecodeError; every other operation falls back to an empty or unchanged value.
#pragma once

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvanedesign {

enum class CVChoiceMode { single, multi };

QString rawValue(CVChoiceMode mode);
// Exact, case-sensitive match of "single" or "multi"; anything else gives no mode.
std::optional<CVChoiceMode> choiceModeFromRaw(const QString& raw);
// The instruction line of the mode: none for single, "Choose any that apply" for multi.
std::optional<QString> hint(CVChoiceMode mode);
QString symbolName(CVChoiceMode mode, bool isSelected);

// A mode in stored data is its raw value as one text; anything else is a data error.
class CVChoiceModeDecodeError : public std::runtime_error {
  public:
    CVChoiceModeDecodeError() : std::runtime_error("choice mode is neither \"single\" nor \"multi\"") {}
};
QJsonValue encodeChoiceMode(CVChoiceMode mode);
CVChoiceMode decodeChoiceMode(const QJsonValue& value);

// "Suggested from your " + the trimmed source in lower case; none for no source or one of blanks only.
std::optional<QString> groundingLine(const std::optional<QString>& source);

struct CVChoiceOption {
    QString id;
    QString title;
    QString explanation;
    std::optional<QString> source;

    std::optional<QString> grounding() const { return groundingLine(source); }
    friend bool operator==(const CVChoiceOption&, const CVChoiceOption&) = default;
};

// Title, detail and an optional third part, empty parts left out (not trimmed), joined with ", ".
QString combinedAccessibilityLabel(const QString& title, const QString& detail,
                                   const std::optional<QString>& extra);

// The answer to one question. Picking options and writing an own answer follow the mode's rules; only
// otherText is written directly by its holder.
class CVChoiceSelection {
  public:
    // Keeps only the selected IDs that are options; the own answer is on when allowed and not blank.
    CVChoiceSelection(QString questionID, CVChoiceMode mode, QStringList optionIDs, bool allowsOther,
                      const QSet<QString>& selectedIDs = {}, QString otherText = {});

    const QString& questionID() const { return questionID_; }
    CVChoiceMode mode() const { return mode_; }
    const QStringList& optionIDs() const { return optionIDs_; }
    bool allowsOther() const { return allowsOther_; }
    const QSet<QString>& selectedIDs() const { return selectedIDs_; }
    const QString& otherText() const { return otherText_; }
    bool isWritingOther() const { return isWritingOther_; }

    void setOtherText(const QString& text) { otherText_ = text; }
    bool isSelected(const QString& id) const { return selectedIDs_.contains(id); }
    void toggle(const QString& id);
    void setWritingOther(bool on);

    // otherText trimmed; none when nothing is left, whatever isWritingOther and allowsOther say.
    std::optional<QString> ownAnswer() const;
    bool isAnswered() const { return !selectedIDs_.isEmpty() || ownAnswer().has_value(); }
    // The selected IDs in option order; an option listed twice is given twice.
    QStringList orderedSelectedIDs() const;

    friend bool operator==(const CVChoiceSelection&, const CVChoiceSelection&) = default;

  private:
    QString questionID_;
    CVChoiceMode mode_;
    QStringList optionIDs_;
    bool allowsOther_;
    QSet<QString> selectedIDs_;
    QString otherText_;
    bool isWritingOther_;
};

}  // namespace corvanedesign
