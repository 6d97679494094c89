// CVPlannerEditorController: the planner item editor without its view. It holds the editor's state (seeded
// from a draft and options, see CVPlannerEditorState), and turns every change that must reach the service
// into CVPlannerEditorIntent requests for its host's `perform` callback, applying each answer.
//
// Guarantees:
// - Edits go into the draft first and the request second; the answer to the most recently finished request is
//   kept in `result`; success is `didSucceed` alone; failures undo the optimistic change of their action.
// - Nothing is cancelled, queued or retried: requests started one after another run concurrently and are
//   applied in the order their answers arrive. Several task deletions at once are sent one after another.
// - `isBusy` is true while any save or single request is awaited (not only the last one started); adding a
//   task and deleting several tasks at once leave it alone. `isLocked` adds the host's unavailable reason.
// - A successful request commits the task list as it stands, except that a task title typed (setTaskTitle)
//   and not yet submitted keeps its earlier value there, so its submit still sends it.
// - After Cancel and after a successful save (with its move), delete or restore, `dismissRequested` is emitted
//   from the event loop, never from inside a call into the controller: a host may destroy it in its slot.
// - Identifiers go to the host exactly as the draft holds them: a task created here keeps its local
//   "local-<UUID>" id in every later request (moves, updates, deletions), so the host must map it.
// - A future that finishes without a result (a broken promise, an exception) counts as a failure with no
//   message.
// Threads: the controller lives on one thread and applies answers there; `perform` may finish its future on
// any thread. Destroying the controller drops the answers still awaited: nothing runs for them afterwards.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>

#include <functional>

#include "corvanedesign/cv_planner_editor_intent.h"
#include "corvanedesign/cv_planner_editor_options.h"
#include "corvanedesign/cv_planner_editor_result.h"
#include "corvanedesign/cv_planner_editor_state.h"

namespace corvanedesign {

class CVPlannerTaskListModel;

class CVPlannerEditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A host makes the planner editor with its draft, options and perform callback")
  public:
    using Perform = std::function<QFuture<CVPlannerEditorResult>(const CVPlannerEditorIntent&)>;

    // `now` seeds the date picker of a draft without target date.
    CVPlannerEditorController(const CVPlannerDraft& draft, CVPlannerEditorOptions options, Perform perform,
                              const QDateTime& now = QDateTime::currentDateTime(), QObject* parent = nullptr);
    ~CVPlannerEditorController() override;

    const CVPlannerEditorState& state() const { return state_; }
    const CVPlannerEditorOptions& options() const { return options_; }
    bool isBusy() const { return busyRequests_ > 0; }
    bool isLocked() const { return options_.unavailableReason.has_value() || isBusy(); }
    CVPlannerTaskListModel* taskList() const { return taskList_; }

    // Changes the state through `change` (a binding or a plain field) and tells the view.
    void edit(const std::function<void(CVPlannerEditorState&)>& change);
    // Typing into a task's title: the draft changes, no request is sent.
    Q_INVOKABLE void setTaskTitle(const QString& taskID, const QString& title);

    // Requests.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel() { requestDismiss(); }
    Q_INVOKABLE void beginDelete();
    Q_INVOKABLE void beginRestore();
    Q_INVOKABLE void deleteItem(const QString& itemID);
    Q_INVOKABLE void restoreItem(const QString& itemID);
    Q_INVOKABLE void openLinkedPost(const QString& postID);
    Q_INVOKABLE void removePostLink(const QString& postID);
    Q_INVOKABLE void addTask(const QString& itemID);
    Q_INVOKABLE void toggleTaskDone(const QString& itemID, const QString& taskID);
    Q_INVOKABLE void commitTaskTitle(const QString& itemID, const QString& taskID);
    Q_INVOKABLE void removeTask(const QString& itemID, const QString& taskID);
    Q_INVOKABLE void moveTasks(const QList<int>& sourceOffsets, int destination);
    Q_INVOKABLE void removeTasks(const QList<int>& offsets);

  signals:
    void changed();
    // The editor wants to close: after Cancel, or after a successful save, delete or restore.
    void dismissRequested();

  private:
    using Answer = std::function<void(const CVPlannerEditorResult&)>;
    void await(const CVPlannerEditorIntent& intent, Answer then);
    void send(const CVPlannerEditorIntent& intent, bool dismissOnSuccess, std::function<void()> onFailure);
    void finishSave(const CVPlannerEditorResult& stored, bool succeeded, bool placementChanged);
    void deleteNextTask(QString itemID, QList<CVPlannerTask> removed, qsizetype next,
                        QList<CVPlannerTask> previous, CVPlannerEditorResult aggregate);
    void commitTasks();
    void setTasks(QList<CVPlannerTask> tasks);
    void requestDismiss();
    void refresh();

    CVPlannerEditorOptions options_;
    Perform perform_;
    CVPlannerEditorState state_;
    int busyRequests_ = 0;
    QHash<QString, QString> typedFrom_;  // task id -> its title before typing began, until submitted
    CVPlannerTaskListModel* taskList_;
};

}  // namespace corvanedesign
