/*
 * Wraps a CVChoiceSelection for QML as one object. Each setter builds a new selection and emits
 * changed only when it differs from the current one. The setters for question, mode, options and
 * other answers rebuild through the CVChoiceSelection constructor, carrying over the picked ids
 * and the text. Picks that are no longer among the options are therefore dropped.
 */
#include "corvanedesign/cv_choice_selection_state.h"

#include <QQmlInfo>

namespace corvanedesign {

CVChoiceSelectionState::CVChoiceSelectionState(QObject* parent)
    : QObject(parent), selection_({}, CVChoiceMode::single, {}, false) {}

void CVChoiceSelectionState::setSelection(const CVChoiceSelection& selection) {
    // Compares with ==, so a call that changes nothing emits no changed.
    if (selection == selection_) {
        return;
    }
    selection_ = selection;
    emit changed();
}

void CVChoiceSelectionState::rebuild(const QString& questionID, CVChoiceMode mode,
                                     const QStringList& optionIDs, bool allowsOther) {
    // The constructor derives the typed-answer flag from the text, so a rebuild turns it off
    // whenever the text is blank, even if it was on.
    setSelection(CVChoiceSelection(questionID, mode, optionIDs, allowsOther, selection_.selectedIDs(),
                                   selection_.otherText()));
}

void CVChoiceSelectionState::setQuestionID(const QString& questionID) {
    rebuild(questionID, selection_.mode(), selection_.optionIDs(), selection_.allowsOther());
}

void CVChoiceSelectionState::setMode(const QString& mode) {
    const auto parsed = choiceModeFromRaw(mode);
    // An unknown mode string logs a QML warning and keeps the current mode.
    if (!parsed) {
        qmlWarning(this) << "unknown choice mode \"" << mode << "\"";
        return;
    }
    rebuild(selection_.questionID(), *parsed, selection_.optionIDs(), selection_.allowsOther());
}

void CVChoiceSelectionState::setOptionIDs(const QStringList& optionIDs) {
    rebuild(selection_.questionID(), selection_.mode(), optionIDs, selection_.allowsOther());
}

void CVChoiceSelectionState::setAllowsOther(bool allowsOther) {
    rebuild(selection_.questionID(), selection_.mode(), selection_.optionIDs(), allowsOther);
}

void CVChoiceSelectionState::setOtherText(const QString& text) {
    auto next = selection_;
    next.setOtherText(text);
    setSelection(next);
}

void CVChoiceSelectionState::toggle(const QString& id) {
    auto next = selection_;
    next.toggle(id);
    setSelection(next);
}

void CVChoiceSelectionState::setWritingOther(bool on) {
    auto next = selection_;
    next.setWritingOther(on);
    setSelection(next);
}

}  // namespace corvanedesign
