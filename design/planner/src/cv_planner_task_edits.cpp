/*
 * Edits planner task lists by offset: moving, picking and removing tasks. It also finds tasks by
 * ID and applies typed titles before a commit. These edits return new lists, and move and remove
 * renumber orderIndex. The ID lookups instead return pointers into the caller's list.
 * sortedOffsets normalizes each offset list first.
 */
#include <QUuid>

#include <algorithm>

#include "corvanedesign/cv_planner_task_edits.h"

namespace corvanedesign {
namespace {

QList<int> sortedOffsets(const QList<CVPlannerTask>& tasks, const QList<int>& offsets) {
    QList<int> sorted;
    for (int offset : offsets) {
        // Out-of-range and repeated offsets are dropped: [4,1,1,9] with five tasks gives [1,4].
        if (offset >= 0 && offset < tasks.size() && !sorted.contains(offset)) sorted.append(offset);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

QList<CVPlannerTask> plannerTasksMoved(const QList<CVPlannerTask>& tasks, const QList<int>& sourceOffsets,
                                       int destination) {
    const QList<int> sources = sortedOffsets(tasks, sourceOffsets);
    QList<CVPlannerTask> moved;
    QList<CVPlannerTask> before;
    QList<CVPlannerTask> after;
    // Moved tasks keep their relative order, and destination counts original offsets. Worked
    // example: tasks A to E, source [3], destination 1 give A, D, B, C, E.
    for (int offset = 0; offset < tasks.size(); ++offset) {
        if (sources.contains(offset)) {
            moved.append(tasks[offset]);
        } else if (offset < destination) {
            before.append(tasks[offset]);
        } else {
            after.append(tasks[offset]);
        }
    }
    return CVPlannerTask::renumbered(before + moved + after);
}

QList<CVPlannerTask> plannerTasksAt(const QList<CVPlannerTask>& tasks, const QList<int>& offsets) {
    QList<CVPlannerTask> picked;
    for (int offset : sortedOffsets(tasks, offsets)) picked.append(tasks[offset]);
    return picked;
}

QList<CVPlannerTask> plannerTasksWithoutOffsets(const QList<CVPlannerTask>& tasks,
                                                const QList<int>& offsets) {
    const QList<int> removed = sortedOffsets(tasks, offsets);
    QList<CVPlannerTask> kept;
    for (int offset = 0; offset < tasks.size(); ++offset) {
        if (!removed.contains(offset)) kept.append(tasks[offset]);
    }
    return CVPlannerTask::renumbered(kept);
}

QString plannerLocalTaskID() {
    // Each call makes a fresh UUID, in upper case without braces, after the "local-" prefix.
    return QStringLiteral("local-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

CVPlannerTask* plannerTaskWithID(QList<CVPlannerTask>& tasks, const QString& id) {
    const auto found =
        std::find_if(tasks.begin(), tasks.end(), [&](const CVPlannerTask& t) { return t.id == id; });
    // The pointer refers into the caller's list and is valid only until that list changes.
    return found == tasks.end() ? nullptr : &*found;
}

const CVPlannerTask* plannerTaskWithID(const QList<CVPlannerTask>& tasks, const QString& id) {
    const auto found =
        std::find_if(tasks.begin(), tasks.end(), [&](const CVPlannerTask& t) { return t.id == id; });
    return found == tasks.end() ? nullptr : &*found;
}

QList<CVPlannerTask> plannerTasksToCommit(QList<CVPlannerTask> tasks,
                                          const QHash<QString, QString>& typedFrom) {
    // Tasks whose ID appears in typedFrom take that title, and others are unchanged; the caller's
    // list is untouched because tasks is taken by value.
    for (CVPlannerTask& task : tasks) {
        const auto typed = typedFrom.constFind(task.id);
        if (typed != typedFrom.constEnd()) task.title = *typed;
    }
    return tasks;
}

}  // namespace corvanedesign
