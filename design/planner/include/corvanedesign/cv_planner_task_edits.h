// The planner editor's edits of a task list, as pure functions: moving, removing at offsets, the local task
// of a new title, and the list a successful request commits. Threads: any (no shared state).
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "corvanedesign/cv_planner_task.h"

namespace corvanedesign {

// The tasks at `sourceOffsets` (in list order, offsets out of range ignored) taken out and put before the
// task that stood at `destination` before the move (at the end for the list's length); renumbered.
QList<CVPlannerTask> plannerTasksMoved(const QList<CVPlannerTask>& tasks, const QList<int>& sourceOffsets,
                                       int destination);

// The tasks at `offsets`, in ascending offset order, once each; offsets out of range are ignored.
QList<CVPlannerTask> plannerTasksAt(const QList<CVPlannerTask>& tasks, const QList<int>& offsets);
// The other tasks, renumbered.
QList<CVPlannerTask> plannerTasksWithoutOffsets(const QList<CVPlannerTask>& tasks, const QList<int>& offsets);

// "local-" and a new random UUID in upper case, 36 characters.
QString plannerLocalTaskID();

// The first task with this id, or none.
CVPlannerTask* plannerTaskWithID(QList<CVPlannerTask>& tasks, const QString& id);
const CVPlannerTask* plannerTaskWithID(const QList<CVPlannerTask>& tasks, const QString& id);

// What a successful request commits: the list as it stands, except that a title typed but not yet submitted
// keeps the title it had before the typing (`typedFrom`, by task id), so that its later submit still sends
// it.
QList<CVPlannerTask> plannerTasksToCommit(QList<CVPlannerTask> tasks,
                                          const QHash<QString, QString>& typedFrom);

}  // namespace corvanedesign
