// CVPlannerTaskListModel: the planner editor's task rows for QML, with what each row shows decided here.
//
// Guarantees: `setTasks` with the same ids in the same order changes rows in place (a title field being typed
// into keeps its delegate and focus); any other change resets the model. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "corvanedesign/cv_planner_task.h"

namespace corvanedesign {

class CVPlannerTaskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The planner editor owns its task list")
  public:
    enum Role {
        TaskIDRole = Qt::UserRole + 1,
        TitleRole,
        IsDoneRole,
        ShowsNotSentRole,    // "Not sent yet" under the title
        CheckSymbolRole,     // "checkmark.circle.fill" or "circle"
        CheckColorRole,      // a CVColor token name
        TitleColorRole,      // a CVColor token name
        CheckLabelRole,      // "Done" / "Not done"
        ToggleMenuTextRole,  // "Mark not done" / "Mark done"
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTasks(const QList<CVPlannerTask>& tasks);
    const QList<CVPlannerTask>& tasks() const { return tasks_; }

  private:
    QList<CVPlannerTask> tasks_;
};

}  // namespace corvanedesign
