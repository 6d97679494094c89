/*
 * Exposes planner tasks as a flat Qt list model with named roles. Some roles give raw fields, and
 * others give display values derived from isDone: a symbol name, color tokens and labels. setTasks
 * resets the model only when row identity changes; otherwise it signals changes row by row, so
 * views keep their delegates across edits.
 */
#include "corvanedesign/cv_planner_task_list_model.h"

namespace corvanedesign {

int CVPlannerTaskListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(tasks_.size());
}

QVariant CVPlannerTaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= tasks_.size()) return {};
    const CVPlannerTask& task = tasks_[index.row()];
    switch (role) {
        case TaskIDRole:
            return task.id;
        case TitleRole:
            return task.title;
        case IsDoneRole:
            return task.isDone;
        case ShowsNotSentRole:
            // The not-sent badge shows for tasks that are not persisted yet.
            return !task.isPersisted;
        case CheckSymbolRole:
            return task.isDone ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
        case CheckColorRole:
            return task.isDone ? QStringLiteral("accent") : QStringLiteral("text3");
        case TitleColorRole:
            return task.isDone ? QStringLiteral("text3") : QStringLiteral("text");
        case CheckLabelRole:
            return task.isDone ? QStringLiteral("Done") : QStringLiteral("Not done");
        case ToggleMenuTextRole:
            return task.isDone ? QStringLiteral("Mark not done") : QStringLiteral("Mark done");
        default:
            return {};
    }
}

QHash<int, QByteArray> CVPlannerTaskListModel::roleNames() const {
    return {{TaskIDRole, "taskID"},
            {TitleRole, "title"},
            {IsDoneRole, "isDone"},
            {ShowsNotSentRole, "showsNotSent"},
            {CheckSymbolRole, "checkSymbol"},
            {CheckColorRole, "checkColor"},
            {TitleColorRole, "titleColor"},
            {CheckLabelRole, "checkLabel"},
            {ToggleMenuTextRole, "toggleMenuText"}};
}

void CVPlannerTaskListModel::setTasks(const QList<CVPlannerTask>& tasks) {
    bool sameRows = tasks.size() == tasks_.size();
    // IDs are compared in order, so any insert, removal or reorder fails the check and resets the
    // model.
    for (qsizetype i = 0; sameRows && i < tasks.size(); ++i) sameRows = tasks[i].id == tasks_[i].id;
    if (!sameRows) {
        beginResetModel();
        tasks_ = tasks;
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        // With the same IDs, only rows whose task differs emit dataChanged. Toggling one task's
        // done flag updates just that row.
        if (tasks[i] == tasks_[i]) continue;
        tasks_[i] = tasks[i];
        const QModelIndex row = index(static_cast<int>(i));
        emit dataChanged(row, row);
    }
}

}  // namespace corvanedesign
