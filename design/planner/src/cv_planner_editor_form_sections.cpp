// The form's tasks, source and trash sections.
#include <QLocale>

#include "corvanedesign/cv_planner_editor_form.h"
#include "corvanedesign/cv_planner_vocabulary.h"

namespace corvanedesign {
namespace {

namespace vocabulary = CVPlannerVocabulary;

QString shortDate(const std::optional<QDateTime>& date) {
    return date ? plannerShortDateText(*date, QLocale()) : QString();
}

}  // namespace

CVPlannerTaskListModel* CVPlannerEditorForm::tasks() const {
    return controller_ ? controller_->taskList() : nullptr;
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
    return static_cast<int>(vocabulary::originValues().indexOf(draft().origin));
}

void CVPlannerEditorForm::setOriginIndex(int index) {
    const QStringList& values = vocabulary::originValues();
    if (index < 0 || index >= values.size()) return;
    edit([&](CVPlannerEditorState& s) { s.draft.origin = values[index]; });
}

bool CVPlannerEditorForm::showsSourceChannel() const {
    return !draft().provenance.sourceChannel.value_or(QString()).isEmpty();
}

QString CVPlannerEditorForm::sourceChannelText() const {
    return vocabulary::sourceChannelLabel(draft().provenance.sourceChannel.value_or(QString()));
}

QString CVPlannerEditorForm::votesText() const {
    const auto& votes = draft().provenance.voteCount;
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
    return provenance.hasPublicResponse() ? shortDate(provenance.developerRespondedAt) : QString();
}

void CVPlannerEditorForm::setDeveloperResponse(const QString& v) {
    edit([&](CVPlannerEditorState& s) { s.setDeveloperResponse(v); });
}

void CVPlannerEditorForm::setDeveloperResponsePublic(bool v) {
    edit([&](CVPlannerEditorState& s) { s.setDeveloperResponsePublic(v); });
}

bool CVPlannerEditorForm::showsTrashSection() const {
    return !itemID().isEmpty() && (options().isTrashed || options().canDelete);
}

void CVPlannerEditorForm::setConfirmingDelete(bool v) {
    edit([&](CVPlannerEditorState& s) { s.confirmingDelete = v; });
}

void CVPlannerEditorForm::setConfirmingRestore(bool v) {
    edit([&](CVPlannerEditorState& s) { s.confirmingRestore = v; });
}

}  // namespace corvanedesign
