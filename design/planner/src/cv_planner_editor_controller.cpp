/*
 * Runs the planner editor's requests against the host's `perform_` callback and keeps the editor
 * state in step with the answers. Each change ends in `refresh`, which pushes the draft's tasks
 * into the QML model and emits `changed`. Task edits are applied to the draft first and sent
 * afterwards; when a request fails, the list from before is put back, and when it succeeds,
 * `commitTasks` records the new list. `typedFrom_` holds each task's title from before typing
 * began, until that title is submitted, so a commit does not take in unsent keystrokes. Saving an
 * item that has moved to another product or release sends a Save and then a Move, and they count
 * as a single busy request.
 */
#include <QFutureWatcher>
#include <QMetaObject>

#include "corvanedesign/cv_planner_editor_controller.h"
#include "corvanedesign/cv_planner_task_edits.h"
#include "corvanedesign/cv_planner_task_list_model.h"

namespace corvanedesign {
namespace {

using Result = CVPlannerEditorResult;

// A canceled future, a future with no result, and a future whose result throws all come back as
// the single failure answer built at the end.
Result answerOf(const QFuture<Result>& future) {
    try {
        if (!future.isCanceled() && future.resultCount() > 0) return future.result();
    } catch (...) {
        // A host whose future carries an exception has failed this request.
    }
    return Result(false, std::nullopt, false);
}

}  // namespace

// `now` gives the date picker its value when the draft has no target date. The task model is a
// QObject child, so the controller owns it.
CVPlannerEditorController::CVPlannerEditorController(const CVPlannerDraft& draft,
                                                     CVPlannerEditorOptions options, Perform perform,
                                                     const QDateTime& now, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      perform_(std::move(perform)),
      state_(CVPlannerEditorState::seeded(draft, options_, now)),
      taskList_(new CVPlannerTaskListModel(this)) {
    // The model must start with the seeded tasks, because nothing refreshes it before the first
    // edit.
    taskList_->setTasks(state_.draft.tasks);
}

CVPlannerEditorController::~CVPlannerEditorController() = default;

// The change runs synchronously, so the form's lambdas can capture their arguments by reference.
void CVPlannerEditorController::edit(const std::function<void(CVPlannerEditorState&)>& change) {
    change(state_);
    refresh();
}

// The model changes its rows in place when the task ids and their order are unchanged. This keeps
// the focus in a title field that is being typed into.
void CVPlannerEditorController::refresh() {
    taskList_->setTasks(state_.draft.tasks);
    emit changed();
}

// This does not refresh; every caller either refreshes itself or ends in `send`, which refreshes.
// The loop also drops an entry whose task title is back to its value from before typing, because
// nothing is left to submit for it.
void CVPlannerEditorController::setTasks(QList<CVPlannerTask> tasks) {
    state_.draft.tasks = std::move(tasks);
    // A typed title that the new list no longer carries has nothing left to submit.
    for (auto typed = typedFrom_.begin(); typed != typedFrom_.end();) {
        const CVPlannerTask* task = plannerTaskWithID(state_.draft.tasks, typed.key());
        typed = task == nullptr || task->title == typed.value() ? typedFrom_.erase(typed) : std::next(typed);
    }
}

// Each task still being typed into is stored with its title from before the typing. A later
// `commitTaskTitle` then compares against the title the host actually has.
void CVPlannerEditorController::commitTasks() {
    state_.committedTasks = plannerTasksToCommit(state_.draft.tasks, typedFrom_);
}

void CVPlannerEditorController::requestDismiss() {
    // From the event loop, so a host that destroys the editor in its slot destroys nothing still running.
    QMetaObject::invokeMethod(this, &CVPlannerEditorController::dismissRequested, Qt::QueuedConnection);
}

void CVPlannerEditorController::await(const CVPlannerEditorIntent& intent, Answer then) {
    // Without `perform_`, the future is an empty default one. `answerOf` turns it into a failure,
    // so the continuation still runs.
    const QFuture<Result> future = perform_ ? perform_(intent) : QFuture<Result>();
    // The watcher is a child: destroying the controller destroys it and, with it, the continuation.
    auto* watcher = new QFutureWatcher<Result>(this);
    // The connection is made before `setFuture`, so a future that has already finished cannot be
    // missed. `deleteLater` is used instead of `delete` because this slot runs inside the
    // watcher's own signal.
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, then = std::move(then)] {
        const Result answer = answerOf(watcher->future());
        watcher->deleteLater();
        then(answer);
    });
    watcher->setFuture(future);
}

void CVPlannerEditorController::send(const CVPlannerEditorIntent& intent, bool dismissOnSuccess,
                                     std::function<void()> onFailure) {
    // The increment comes before the refresh, so the form already sees the request as running.
    ++busyRequests_;
    refresh();
    await(intent, [this, dismissOnSuccess, onFailure = std::move(onFailure)](const Result& answer) {
        --busyRequests_;
        state_.result = answer;
        // On success, the draft's current tasks and linked post become the committed ones.
        // `onFailure` is the caller's rollback and runs only when the request fails.
        if (answer.didSucceed) {
            commitTasks();
            state_.committedPostID = state_.draft.linkedPostID;
            if (dismissOnSuccess) requestDismiss();
        } else if (onFailure) {
            onFailure();
        }
        refresh();
    });
}

void CVPlannerEditorController::save() {
    const CVPlannerDraft& draft = state_.draft;
    // A placement change counts only for an item that has already been saved and has an id.
    // Example: originalProductID "p1" with productID "p2" counts as a change, while a new item
    // never does.
    const bool placementChanged =
        draft.id.has_value() && (draft.productID != state_.originalProductID ||
                                 draft.releaseVersion != state_.originalReleaseVersion);
    CVPlannerDraft copy = draft;
    copy.title = copy.title.trimmed();
    // The cleared sort order goes only into the copy that is sent. The draft clears its own sort
    // order in `finishSave`, and only after success.
    if (placementChanged) copy.sortOrder = std::nullopt;
    ++busyRequests_;
    refresh();
    await(CVPlannerEditorIntent::Save{std::move(copy)}, [this, placementChanged](const Result& saved) {
        const std::optional<QString>& id = state_.draft.id;
        // The id and the placement are read again when the answer arrives, so the Move carries the
        // draft as it stands at that moment.
        if (!saved.didSucceed || !placementChanged || !id) {
            finishSave(saved, saved.didSucceed, placementChanged);
            return;
        }
        await(CVPlannerEditorIntent::Move{*id, state_.draft.productID, state_.draft.releaseVersion},
              [this, saved, placementChanged](const Result& moved) {
                  if (moved.didSucceed) {
                      // The user sees the Save's answer, with its message, whenever both requests
                      // succeed. If the Move fails, its answer is shown instead.
                      Result stored = saved;
                      stored.didSucceed = true;
                      finishSave(stored, true, placementChanged);
                  } else {
                      finishSave(moved, false, placementChanged);
                  }
              });
    });
}

// This is the only decrement for the increment in `save`, whichever of the two requests ended the
// chain.
void CVPlannerEditorController::finishSave(const Result& stored, bool succeeded, bool placementChanged) {
    --busyRequests_;
    state_.result = stored;
    if (succeeded) {
        // The original placement moves forward, so the next save sees no change unless the user
        // makes another one.
        state_.originalProductID = state_.draft.productID;
        state_.originalReleaseVersion = state_.draft.releaseVersion;
        if (placementChanged) state_.draft.sortOrder = std::nullopt;
        requestDismiss();
    }
    refresh();
}

// This only asks for confirmation; the request itself comes from `deleteItem`.
void CVPlannerEditorController::beginDelete() {
    edit([](CVPlannerEditorState& s) { s.confirmingDelete = true; });
}

void CVPlannerEditorController::beginRestore() {
    edit([](CVPlannerEditorState& s) { s.confirmingRestore = true; });
}

void CVPlannerEditorController::deleteItem(const QString& itemID) {
    send(CVPlannerEditorIntent::Delete{itemID}, true, {});
}

void CVPlannerEditorController::restoreItem(const QString& itemID) {
    send(CVPlannerEditorIntent::Restore{itemID}, true, {});
}

void CVPlannerEditorController::openLinkedPost(const QString& postID) {
    send(CVPlannerEditorIntent::OpenPost{postID}, false, {});
}

// The link is cleared before the request is sent. A failure restores it, and a success commits the
// cleared link as `committedPostID`.
void CVPlannerEditorController::removePostLink(const QString& postID) {
    const std::optional<QString> before = state_.draft.linkedPostID;
    state_.draft.linkedPostID = std::nullopt;
    send(CVPlannerEditorIntent::UnlinkPost{postID}, false,
         [this, before] { state_.draft.linkedPostID = before; });
}

// Nothing is sent while the user types. Only the first change records a title. Example: "Buy"
// edited to "Buy m" and then to "Buy milk" leaves "Buy" in `typedFrom_`.
void CVPlannerEditorController::setTaskTitle(const QString& taskID, const QString& title) {
    CVPlannerTask* task = plannerTaskWithID(state_.draft.tasks, taskID);
    if (task == nullptr || task->title == title) return;
    if (!typedFrom_.contains(taskID)) typedFrom_.insert(taskID, task->title);
    task->title = title;
    refresh();
}

void CVPlannerEditorController::toggleTaskDone(const QString& itemID, const QString& taskID) {
    const QList<CVPlannerTask> before = state_.draft.tasks;
    CVPlannerTask* task = plannerTaskWithID(state_.draft.tasks, taskID);
    if (task == nullptr) return;
    // The request carries the new done flag. A failure puts back the whole list from before the
    // toggle.
    task->isDone = !task->isDone;
    send(CVPlannerEditorIntent::UpdateTask{itemID, taskID, std::nullopt, task->isDone, std::nullopt}, false,
         [this, before] { setTasks(before); });
}

void CVPlannerEditorController::commitTaskTitle(const QString& itemID, const QString& taskID) {
    CVPlannerTask* task = plannerTaskWithID(state_.draft.tasks, taskID);
    if (task == nullptr) return;
    const QString trimmed = task->title.trimmed();
    // A blank title throws away every unsubmitted title, not only this one, and shows the
    // committed list again.
    if (trimmed.isEmpty()) {
        typedFrom_.clear();
        setTasks(state_.committedTasks);
        refresh();
        return;
    }
    typedFrom_.remove(taskID);
    const CVPlannerTask* committed = plannerTaskWithID(state_.committedTasks, taskID);
    // When the host already has this exact title, nothing is sent.
    if (committed != nullptr && committed->title == trimmed) return;
    task->title = trimmed;
    const QList<CVPlannerTask> committedBefore = state_.committedTasks;
    // A failure goes back to the committed list as it was when the title was sent.
    send(CVPlannerEditorIntent::UpdateTask{itemID, taskID, trimmed, std::nullopt, std::nullopt}, false,
         [this, committedBefore] { setTasks(committedBefore); });
}

void CVPlannerEditorController::removeTask(const QString& itemID, const QString& taskID) {
    const QList<CVPlannerTask> before = state_.draft.tasks;
    QList<CVPlannerTask> kept;
    for (const CVPlannerTask& task : before) {
        if (task.id != taskID) kept.append(task);
    }
    setTasks(CVPlannerTask::renumbered(kept));
    send(CVPlannerEditorIntent::DeleteTask{itemID, taskID}, false, [this, before] { setTasks(before); });
}

void CVPlannerEditorController::moveTasks(const QList<int>& sourceOffsets, int destination) {
    // Only an item that has been saved can be reordered. The request carries the full new order of
    // task ids.
    if (!state_.draft.id) return;
    const QList<CVPlannerTask> before = state_.draft.tasks;
    setTasks(plannerTasksMoved(before, sourceOffsets, destination));
    QStringList orderedIDs;
    for (const CVPlannerTask& task : state_.draft.tasks) orderedIDs.append(task.id);
    send(CVPlannerEditorIntent::ReorderTasks{*state_.draft.id, orderedIDs}, false,
         [this, before] { setTasks(before); });
}

// This goes through `await` and not `send`, so adding a task never marks the editor busy.
void CVPlannerEditorController::addTask(const QString& itemID) {
    const QString title = state_.newTaskTitle.trimmed();
    if (title.isEmpty()) return;
    state_.newTaskTitle.clear();
    const QString localID = plannerLocalTaskID();
    // The new task's 0-based index is the list length before appending, which places it last.
    state_.draft.tasks.append({localID, title, false, state_.draft.tasks.size(), false});
    refresh();
    await(CVPlannerEditorIntent::CreateTask{itemID, title}, [this, localID](const Result& answer) {
        state_.result = answer;
        if (answer.didSucceed) {
            if (CVPlannerTask* task = plannerTaskWithID(state_.draft.tasks, localID)) {
                // A queued success keeps the task marked as not yet persisted.
                task->isPersisted = !answer.queued;
            }
            commitTasks();
        } else {
            QList<CVPlannerTask> kept;
            for (const CVPlannerTask& task : state_.draft.tasks) {
                if (task.id != localID) kept.append(task);
            }
            setTasks(kept);
        }
        refresh();
    });
}

// The tasks are removed from the list first, and then deleted one request at a time by
// `deleteNextTask`.
void CVPlannerEditorController::removeTasks(const QList<int>& offsets) {
    if (!state_.draft.id) return;
    const QList<CVPlannerTask> previous = state_.draft.tasks;
    const QList<CVPlannerTask> removed = plannerTasksAt(previous, offsets);
    setTasks(plannerTasksWithoutOffsets(previous, offsets));
    refresh();
    deleteNextTask(*state_.draft.id, removed, 0, previous, Result::success());
}

// Every removed task is sent, even after a failure. `aggregate` holds the latest failure answer,
// or stays a success. Example: with three removals where only the second fails, that answer is
// shown and the full previous list returns. When nothing was removed, the chain finishes at once
// with success.
void CVPlannerEditorController::deleteNextTask(QString itemID, QList<CVPlannerTask> removed, qsizetype next,
                                               QList<CVPlannerTask> previous, Result aggregate) {
    if (next == removed.size()) {
        state_.result = aggregate;
        if (aggregate.didSucceed) {
            commitTasks();
        } else {
            setTasks(previous);
        }
        refresh();
        return;
    }
    const QString taskID = removed[next].id;
    await(CVPlannerEditorIntent::DeleteTask{itemID, taskID},
          [this, itemID, removed, next, previous, aggregate](const Result& answer) {
              deleteNextTask(itemID, removed, next + 1, previous, answer.didSucceed ? aggregate : answer);
          });
}

}  // namespace corvanedesign
