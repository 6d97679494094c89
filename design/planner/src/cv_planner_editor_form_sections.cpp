// The form's tasks, source and trash sections.
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "corvanedesign/cv_planner_editor_form.h"
#include "corvanedesign/cv_planner_vocabulary.h"

namespace corvanedesign {
namespace {

namespace vocabulary = CVPlannerVocabulary;

// Gives an empty string when no date is set, so a label shows nothing instead of a placeholder;
// dates are formatted in the current default locale.
QString shortDate(const std::optional<QDateTime>& date) {
    return date ? plannerShortDateText(*date, QLocale()) : QString();
}

}  // namespace

// Null while no controller is attached, so callers must handle a missing model.
CVPlannerTaskListModel* CVPlannerEditorForm::tasks() const {
    return controller_ ? controller_->taskList() : nullptr;
}

void CVPlannerEditorForm::dropTask(int offset, double distance, double rowHeight) {
    if (!controller_ || rowHeight <= 0) return;
    // Turns the drag distance into whole rows by rounding: a distance of 95 with rowHeight 40 is
    // 2.375 and rounds to 2. A drag of under half a row rounds to 0, and the drop is ignored.
    const auto rows = static_cast<int>(std::lround(distance / rowHeight));
    if (rows == 0) return;
    // A destination counts places in the list before the move, so moving down skips the row itself.
    const int count = static_cast<int>(draft().tasks.size());
    // Worked example: offset 1, rows 2, five tasks gives destination 1+2+1 = 4, and the task lands
    // at index 3, two rows down. Offset 3, rows -2 gives destination 1. The clamp keeps drags past
    // either end within 0..count.
    const int destination = std::clamp(offset + rows + (rows > 0 ? 1 : 0), 0, count);
    controller_->moveTasks({offset}, destination);
}

void CVPlannerEditorForm::setNewTaskTitle(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.newTaskTitle = v; });
}

QStringList CVPlannerEditorForm::originLabels() const {
    QStringList labels;
    for (const vocabulary::Option& option : vocabulary::origins) labels.append(option.label.toString());
    return labels;
}

int CVPlannerEditorForm::originIndex() const {
    // Gives -1 when the draft's origin is not one of the vocabulary's values.
    return static_cast<int>(vocabulary::originValues().indexOf(draft().origin));
}

void CVPlannerEditorForm::setOriginIndex(int index) {
    const QStringList& values = vocabulary::originValues();
    // An out-of-range index, including -1 from a cleared picker, leaves the origin unchanged.
    if (index < 0 || index >= values.size()) return;
    edit([&](CVPlannerEditorState& s) { s.draft.origin = values[index]; });
}

bool CVPlannerEditorForm::showsSourceChannel() const {
    // An absent channel and an empty one both hide the row.
    return !draft().provenance.sourceChannel.value_or(QString()).isEmpty();
}

QString CVPlannerEditorForm::sourceChannelText() const {
    return vocabulary::sourceChannelLabel(draft().provenance.sourceChannel.value_or(QString()));
}

QString CVPlannerEditorForm::votesText() const {
    const auto& votes = draft().provenance.voteCount;
    // An absent count gives empty text; otherwise the number uses the current locale's formatting.
    return votes ? QLocale().toString(*votes) : QString();
}

QString CVPlannerEditorForm::createdText() const {
    return shortDate(draft().provenance.createdAt);
}
QString CVPlannerEditorForm::updatedText() const {
    return shortDate(draft().provenance.updatedAt);
}

QString CVPlannerEditorForm::publishedText() const {
    const CVPlannerProvenance& provenance = draft().provenance;
    // A response date shows only when the response is public and has non-blank text; otherwise the
    // text is empty even if a date is stored.
    return provenance.hasPublicResponse() ? shortDate(provenance.developerRespondedAt) : QString();
}

void CVPlannerEditorForm::setDeveloperResponse(const QString& v) {
    // Goes through the state's setter, which also turns publishing off when the text becomes
    // blank.
    edit([&](CVPlannerEditorState& s) { s.setDeveloperResponse(v); });
}

void CVPlannerEditorForm::setDeveloperResponsePublic(bool v) {
    edit([&](CVPlannerEditorState& s) { s.setDeveloperResponsePublic(v); });
}

QString CVPlannerEditorForm::sourceFooter() const {
    const QString always = QString::fromUtf16(
        u"The response appears with this item on web roadmaps and in CorvaneKit apps. Everything else here "
        u"is "
        u"the record itself \u2014 planner items keep no edit history.");
    // When the hint applies, it goes on its own line above the fixed explanation.
    return showsResponseHint()
               ? QStringLiteral("A response has to say something before it can be shown publicly.\n") + always
               : always;
}

QString CVPlannerEditorForm::trashFooter() const {
    // Hidden footers give an empty string instead of the text.
    return showsTrashFooter() ? QStringLiteral("Deleted items stay recoverable for 30 days.") : QString();
}

bool CVPlannerEditorForm::showsTrashSection() const {
    // The section needs a saved item, meaning a non-empty ID, and the item must either be trashed
    // already or be deletable.
    return !itemID().isEmpty() && (options().isTrashed || options().canDelete);
}

void CVPlannerEditorForm::setConfirmingDelete(bool v) {
    edit([&](CVPlannerEditorState& s) { s.confirmingDelete = v; });
}

void CVPlannerEditorForm::setConfirmingRestore(bool v) {
    edit([&](CVPlannerEditorState& s) { s.confirmingRestore = v; });
}

}  // namespace corvanedesign
