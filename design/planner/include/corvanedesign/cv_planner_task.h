// CVPlannerTask: one checklist task of a planner item. A plain value; lists identify a task by `id`.
// Threads: any (no shared state).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace corvanedesign {

struct CVPlannerTask {
    QString id{};
    QString title{};
    bool isDone = false;
    qint64 orderIndex = 0;     // 0-based place in the item's checklist
    bool isPersisted = false;  // false while the task exists only in the editor

    friend bool operator==(const CVPlannerTask&, const CVPlannerTask&) = default;

    // The same tasks in the same order, each `orderIndex` set to its 0-based place; nothing else changes.
    static QList<CVPlannerTask> renumbered(QList<CVPlannerTask> tasks);
};

}  // namespace corvanedesign
