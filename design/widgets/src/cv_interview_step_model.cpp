/*
 * Exposes one interview question to QML: its prompt, its options as cards, optional progress and
 * an optional skip action. The chosen state is owned by an external CVChoiceSelectionState. Every
 * setter emits changed, and the selection's own changed signal is forwarded to it. The constructor
 * hooks changed so that every change rebuilds the card rows into cardModel_. Taps go straight to
 * the selection object and do nothing while none is set.
 */
#include "corvanedesign/cv_interview_step_model.h"

#include "corvanedesign/cv_accessibility_label.h"
#include "corvanedesign/qml_optional.h"

namespace corvanedesign {

CVInterviewStepModel::CVInterviewStepModel(QObject* parent) : QObject(parent) {
    // Rebuilding on every changed keeps cardModel_ in step with cards(). When the option ids keep
    // their order, CVMapListModel updates only the rows that differ instead of resetting.
    connect(this, &CVInterviewStepModel::changed, this, [this] {
        QList<QVariantMap> rows;
        for (const QVariant& card : cards()) {
            rows.append(card.toMap());
        }
        cardModel_.setRows(rows);
    });
}

void CVInterviewStepModel::setPrompt(const QString& prompt) {
    prompt_ = prompt;
    emit changed();
}

void CVInterviewStepModel::setOptions(const QList<CVChoiceOption>& options) {
    options_ = options;
    emit changed();
}

void CVInterviewStepModel::setSelection(CVChoiceSelectionState* selection) {
    // Returning early on the same pointer avoids emitting changed without cause and stacking a
    // second forwarding connection.
    if (selection == selection_) {
        return;
    }
    // The old selection's forwarding connection is dropped before replacing it. Without this, the
    // previous selection would keep triggering changed and card rebuilds.
    disconnect(selectionConnection_);
    selection_ = selection;
    if (selection_ != nullptr) {
        selectionConnection_ =
            connect(selection_, &CVChoiceSelectionState::changed, this, &CVInterviewStepModel::changed);
    }
    emit changed();
}

void CVInterviewStepModel::setProgress(const QVariant& progress) {
    progress_ = progress;
    emit changed();
}

void CVInterviewStepModel::setAllowsSkip(bool allowsSkip) {
    allowsSkip_ = allowsSkip;
    emit changed();
}

void CVInterviewStepModel::setSkip(const QJSValue& skip) {
    skip_ = skip;
    emit changed();
}

void CVInterviewStepModel::setIdentifierPrefix(const QString& prefix) {
    identifierPrefix_ = prefix;
    emit changed();
}

bool CVInterviewStepModel::showsProgress() const {
    return hasText(progress_);
}

QString CVInterviewStepModel::mode() const {
    // With no selection the mode falls back to the raw value of single choice.
    return selection_ != nullptr ? selection_->mode() : rawValue(CVChoiceMode::single);
}

QString CVInterviewStepModel::instruction() const {
    const auto parsed = choiceModeFromRaw(mode());
    // A mode that doesn't parse, or one with no hint, yields an empty instruction.
    return parsed ? hint(*parsed).value_or(QString()) : QString();
}

QString CVInterviewStepModel::questionLabel() const {
    // The prompt and the mode's instruction are read as a single accessibility label for the
    // question.
    return joinedAccessibilityLabel({prompt_, instruction()});
}

// Each card also carries its selection flag and a test identifier. For example, prefix "step1"
// with option id "a" gives "step1.option.a". A missing grounding is a null QVariant, and
// isSelected is false while no selection is set.
QVariantList CVInterviewStepModel::cards() const {
    QVariantList cards;
    for (const CVChoiceOption& option : options_) {
        const auto grounding = option.grounding();
        cards.append(QVariantMap{
            {QStringLiteral("id"), option.id},
            {QStringLiteral("title"), option.title},
            {QStringLiteral("explanation"), option.explanation},
            {QStringLiteral("grounding"), grounding ? QVariant(*grounding) : QVariant()},
            {QStringLiteral("isSelected"), selection_ != nullptr && selection_->isSelected(option.id)},
            {QStringLiteral("identifier"), identifierPrefix_ + QStringLiteral(".option.") + option.id},
        });
    }
    return cards;
}

bool CVInterviewStepModel::showsOtherCard() const {
    return selection_ != nullptr && selection_->allowsOther();
}

bool CVInterviewStepModel::isWritingOther() const {
    return selection_ != nullptr && selection_->isWritingOther();
}

QString CVInterviewStepModel::questionID() const {
    return selection_ != nullptr ? selection_->questionID() : QString();
}

void CVInterviewStepModel::tapOption(const QString& id) {
    if (selection_ != nullptr) {
        selection_->toggle(id);
    }
}

void CVInterviewStepModel::tapOther() {
    if (selection_ != nullptr) {
        // Toggles writing-other mode on the selection. The change reaches this model through the
        // forwarded changed signal.
        selection_->setWritingOther(!selection_->isWritingOther());
    }
}

void CVInterviewStepModel::runSkip() {
    if (showsSkip()) {
        // The skip callback runs only when showsSkip allows it.
        QJSValue(skip_).call();
    }
}

// Produces the plain map form of the options for QML. The "source" key is present only for options
// that have one.
QVariantList CVInterviewStepModel::optionsVariant() const {
    QVariantList list;
    for (const CVChoiceOption& option : options_) {
        QVariantMap map{{QStringLiteral("id"), option.id},
                        {QStringLiteral("title"), option.title},
                        {QStringLiteral("explanation"), option.explanation}};
        if (option.source) {
            map.insert(QStringLiteral("source"), *option.source);
        }
        list.append(map);
    }
    return list;
}

// Missing keys turn into empty strings, and a missing source stays absent through optionalString.
// Going through setOptions means changed fires once for the whole list.
void CVInterviewStepModel::setOptionsVariant(const QVariantList& options) {
    QList<CVChoiceOption> converted;
    for (const QVariant& value : options) {
        const QVariantMap map = value.toMap();
        converted.append(CVChoiceOption{map.value(QStringLiteral("id")).toString(),
                                        map.value(QStringLiteral("title")).toString(),
                                        map.value(QStringLiteral("explanation")).toString(),
                                        optionalString(map.value(QStringLiteral("source")))});
    }
    setOptions(converted);
}

}  // namespace corvanedesign
