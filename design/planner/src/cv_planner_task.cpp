/*
 * Sets each task's orderIndex to its position in the list, starting at 0, and returns the updated
 * copy.
 */
#include "corvanedesign/cv_planner_task.h"

namespace corvanedesign {

QList<CVPlannerTask> CVPlannerTask::renumbered(QList<CVPlannerTask> tasks) {
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        tasks[i].orderIndex = i;
    }
    return tasks;
}

}  // namespace corvanedesign
