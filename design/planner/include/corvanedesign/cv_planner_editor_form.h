// CVPlannerEditorForm: what the planner editor's QML form shows, decided from a CVPlannerEditorController,
// and the writes of its controls into the controller's bindings. QML lays out; every text, visibility and
// enabled state comes from here.
//
// Guarantees: reads the controller's current state on every call; writes go through the controller, which
// tells the view (`changed`). Pickers are index based: -1 is a value that no option matches. Without a
// controller every property is its empty value and writes do nothing. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "corvanedesign/cv_planner_editor_controller.h"
#include "corvanedesign/cv_planner_task_list_model.h"

namespace corvanedesign {

// The product icon's address when it may be loaded: https, or a local file or resource; else empty.
QUrl plannerIconSource(const std::optional<QUrl>& iconURL);

// Every property shares the one `changed` signal, so any change to the controller's state makes
// QML re-read all its bindings. Only the fixed vocabularies (item types, statuses, visibilities,
// AI work, origins) are CONSTANT; product, release and post labels come from the controller's
// options and so can differ after another controller is set.
class CVPlannerEditorForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvanedesign::CVPlannerEditorController* controller READ controller WRITE setController NOTIFY
                   changed)
    // Frame and notes.
    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY changed)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY changed)
    Q_PROPERTY(bool showsUnavailableNote READ showsUnavailableNote NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    Q_PROPERTY(int unavailableStatus READ unavailableStatus NOTIFY changed)
    Q_PROPERTY(bool showsResultNote READ showsResultNote NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(int resultStatus READ resultStatus NOTIFY changed)
    // Item and classification.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString details READ details WRITE setDetails NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QStringList itemTypeLabels READ itemTypeLabels CONSTANT)
    Q_PROPERTY(int itemTypeIndex READ itemTypeIndex WRITE setItemTypeIndex NOTIFY changed)
    Q_PROPERTY(QStringList statusLabels READ statusLabels CONSTANT)
    Q_PROPERTY(int statusIndex READ statusIndex WRITE setStatusIndex NOTIFY changed)
    Q_PROPERTY(int statusIndicator READ statusIndicator NOTIFY changed)
    Q_PROPERTY(QStringList visibilityLabels READ visibilityLabels CONSTANT)
    Q_PROPERTY(int visibilityIndex READ visibilityIndex WRITE setVisibilityIndex NOTIFY changed)
    Q_PROPERTY(QString classificationFooter READ classificationFooter NOTIFY changed)
    // Product and release.
    Q_PROPERTY(QStringList productLabels READ productLabels NOTIFY changed)
    Q_PROPERTY(int productIndex READ productIndex WRITE setProductIndex NOTIFY changed)
    Q_PROPERTY(QUrl productIconSource READ productIconSource NOTIFY changed)
    Q_PROPERTY(bool showsProductName READ showsProductName NOTIFY changed)
    Q_PROPERTY(QString productFooter READ productFooter NOTIFY changed)
    Q_PROPERTY(
        QString productNameOverride READ productNameOverride WRITE setProductNameOverride NOTIFY changed)
    Q_PROPERTY(QStringList releaseLabels READ releaseLabels NOTIFY changed)
    Q_PROPERTY(int releaseIndex READ releaseIndex WRITE setReleaseIndex NOTIFY changed)
    Q_PROPERTY(bool showsCustomVersion READ showsCustomVersion NOTIFY changed)
    Q_PROPERTY(QString customRelease READ customRelease WRITE setCustomRelease NOTIFY changed)
    // Schedule.
    Q_PROPERTY(bool noTargetDate READ noTargetDate WRITE setNoTargetDate NOTIFY changed)
    Q_PROPERTY(int targetYear READ targetYear NOTIFY changed)
    Q_PROPERTY(int targetMonth READ targetMonth NOTIFY changed)  // 1-12
    Q_PROPERTY(int targetDayOfMonth READ targetDayOfMonth NOTIFY changed)
    Q_PROPERTY(QString targetDayText READ targetDayText NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString positionAccessibilityLabel READ positionAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(QString positionColor READ positionColor NOTIFY changed)
    // AI work and post.
    Q_PROPERTY(QStringList aiWorkLabels READ aiWorkLabels CONSTANT)
    Q_PROPERTY(int aiWorkIndex READ aiWorkIndex WRITE setAIWorkIndex NOTIFY changed)
    Q_PROPERTY(int aiWorkIndicator READ aiWorkIndicator NOTIFY changed)
    Q_PROPERTY(QString aiWorkContext READ aiWorkContext WRITE setAIWorkContext NOTIFY changed)
    Q_PROPERTY(QString aiWorkFooter READ aiWorkFooter NOTIFY changed)
    Q_PROPERTY(QStringList postLabels READ postLabels NOTIFY changed)
    Q_PROPERTY(int postIndex READ postIndex WRITE setPostIndex NOTIFY changed)
    Q_PROPERTY(bool showsPostButtons READ showsPostButtons NOTIFY changed)
    Q_PROPERTY(QString linkedPostID READ linkedPostID NOTIFY changed)
    // Tasks.
    Q_PROPERTY(QString itemID READ itemID NOTIFY changed)
    Q_PROPERTY(QString tasksHeader READ tasksHeader NOTIFY changed)
    Q_PROPERTY(bool showsTaskList READ showsTaskList NOTIFY changed)
    Q_PROPERTY(corvanedesign::CVPlannerTaskListModel* tasks READ tasks NOTIFY changed)
    Q_PROPERTY(QString newTaskTitle READ newTaskTitle WRITE setNewTaskTitle NOTIFY changed)
    Q_PROPERTY(bool showsAddButton READ showsAddButton NOTIFY changed)
    // Source.
    Q_PROPERTY(QStringList originLabels READ originLabels CONSTANT)
    Q_PROPERTY(int originIndex READ originIndex WRITE setOriginIndex NOTIFY changed)
    Q_PROPERTY(bool showsSourceChannel READ showsSourceChannel NOTIFY changed)
    Q_PROPERTY(QString sourceChannelText READ sourceChannelText NOTIFY changed)
    Q_PROPERTY(bool showsVotes READ showsVotes NOTIFY changed)
    Q_PROPERTY(QString votesText READ votesText NOTIFY changed)
    Q_PROPERTY(QString createdText READ createdText NOTIFY changed)
    Q_PROPERTY(QString updatedText READ updatedText NOTIFY changed)
    Q_PROPERTY(QString publishedText READ publishedText NOTIFY changed)
    Q_PROPERTY(QString developerResponse READ developerResponse WRITE setDeveloperResponse NOTIFY changed)
    Q_PROPERTY(bool developerResponsePublic READ developerResponsePublic WRITE setDeveloperResponsePublic
                   NOTIFY changed)
    Q_PROPERTY(bool canSetPublic READ canSetPublic NOTIFY changed)
    Q_PROPERTY(bool showsResponseHint READ showsResponseHint NOTIFY changed)
    Q_PROPERTY(QString sourceFooter READ sourceFooter NOTIFY changed)
    // Trash.
    Q_PROPERTY(bool showsTrashSection READ showsTrashSection NOTIFY changed)
    Q_PROPERTY(bool showsRestore READ showsRestore NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    Q_PROPERTY(bool showsTrashFooter READ showsTrashFooter NOTIFY changed)
    Q_PROPERTY(QString trashFooter READ trashFooter NOTIFY changed)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete WRITE setConfirmingDelete NOTIFY changed)
    Q_PROPERTY(bool confirmingRestore READ confirmingRestore WRITE setConfirmingRestore NOTIFY changed)
  public:
    explicit CVPlannerEditorForm(QObject* parent = nullptr);

    CVPlannerEditorController* controller() const { return controller_; }
    // The controller property itself also notifies through `changed`, the same signal as every
    // derived property, so a binding on any one of them is tied to the controller swap as well.
    void setController(CVPlannerEditorController* controller);

    QString navigationTitle() const;
    bool showsCancel() const;
    bool canSave() const;
    // Read by canSetPublic below, so the switch that makes the developer response public is
    // disabled while the form is locked.
    bool isLocked() const;
    bool showsUnavailableNote() const;
    QString unavailableText() const;
    int unavailableStatus() const;
    bool showsResultNote() const;
    QString resultText() const;
    int resultStatus() const;

    // Text fields read the draft directly and write through the private edit, so the form never
    // keeps its own copy of a value.
    QString title() const { return draft().title; }
    void setTitle(const QString& v);
    QString details() const { return draft().details; }
    void setDetails(const QString& v);
    QString notes() const { return draft().notes; }
    void setNotes(const QString& v);
    QStringList itemTypeLabels() const;
    // The draft's itemType is kept as the service gave it and is never checked against the
    // vocabulary, so a word outside the list reads here as -1.
    int itemTypeIndex() const;
    void setItemTypeIndex(int index);
    QStringList statusLabels() const;
    int statusIndex() const;
    void setStatusIndex(int index);
    int statusIndicator() const;
    QStringList visibilityLabels() const;
    int visibilityIndex() const;
    void setVisibilityIndex(int index);
    QString classificationFooter() const;

    // The options are held by the controller, not the form, so this list is rebuilt from the
    // current controller on each read.
    QStringList productLabels() const;
    int productIndex() const;
    void setProductIndex(int index);
    QUrl productIconSource() const;
    // The typed-name field shows only while no product is chosen; a productID that is present,
    // even if empty, hides it.
    bool showsProductName() const { return !draft().productID.has_value(); }
    QString productFooter() const;
    QString productNameOverride() const { return draft().productNameOverride; }
    void setProductNameOverride(const QString& v);
    QStringList releaseLabels() const;
    int releaseIndex() const;
    void setReleaseIndex(int index);
    bool showsCustomVersion() const;
    // The typed version lives in the editor state, not in the draft's releaseVersion, so it is
    // kept while the release picker points elsewhere.
    QString customRelease() const { return state().customRelease; }
    void setCustomRelease(const QString& v);

    // Reads the state's flag, not the draft's targetDate. The picker keeps its value while
    // switched off; for a draft without a date, that value is seeded from the controller's `now`.
    bool noTargetDate() const { return !state().hasTargetDate; }
    void setNoTargetDate(bool v);
    // The picker's day: the UTC day of its value, as the draft stores it.
    QDate targetDay() const;
    // The parts come from targetDay's UTC day, not the local one. For example, 01:30 at UTC+2 is
    // 23:30 UTC, so the picker shows the previous day. An invalid QDate gives 0 for the year, the
    // month and the day.
    int targetYear() const { return targetDay().year(); }
    int targetMonth() const { return targetDay().month(); }
    int targetDayOfMonth() const { return targetDay().day(); }
    QString targetDayText() const;
    // The date picker's choice: the day, keeping the time of day of the picker's value.
    Q_INVOKABLE void chooseTargetDay(int year, int month, int day);
    QString positionText() const;
    QString positionAccessibilityLabel() const;
    QString positionColor() const;

    QStringList aiWorkLabels() const;
    // Same rule as the other pickers: an aiWorkStatus word outside the vocabulary reads as -1.
    int aiWorkIndex() const;
    void setAIWorkIndex(int index);
    int aiWorkIndicator() const;
    QString aiWorkContext() const { return draft().aiWorkContext; }
    void setAIWorkContext(const QString& v);
    QString aiWorkFooter() const;
    QStringList postLabels() const;
    int postIndex() const;
    void setPostIndex(int index);
    bool showsPostButtons() const;
    // An absent link and a present empty id both read as empty text here.
    QString linkedPostID() const { return draft().linkedPostID.value_or(QString()); }

    // A new item (id absent) and an item whose id is empty both give empty text here, although the
    // draft's isNew counts the empty id as an existing item.
    QString itemID() const { return draft().id.value_or(QString()); }
    // Singular only for exactly one task: 0 tasks gives "Tasks", 1 gives "Task", 2 gives "Tasks".
    QString tasksHeader() const {
        return draft().tasks.size() == 1 ? QStringLiteral("Task") : QStringLiteral("Tasks");
    }
    // Depends on itemID, so the task list stays hidden for an empty id as well as for a new item.
    bool showsTaskList() const { return !itemID().isEmpty(); }
    CVPlannerTaskListModel* tasks() const;
    QString newTaskTitle() const { return state().newTaskTitle; }
    void setNewTaskTitle(const QString& v);
    // Tests the trimmed text, so a title of only spaces shows no Add button; the stored title
    // itself is left untrimmed.
    bool showsAddButton() const { return !state().newTaskTitle.trimmed().isEmpty(); }
    // A row dragged `distance` points (down is positive) over rows `rowHeight` high: moves it by the whole
    // rows passed, if any.
    Q_INVOKABLE void dropTask(int offset, double distance, double rowHeight);

    QStringList originLabels() const;
    int originIndex() const;
    void setOriginIndex(int index);
    bool showsSourceChannel() const;
    QString sourceChannelText() const;
    // The row shows whenever voteCount is present, including a count of 0.
    bool showsVotes() const { return draft().provenance.voteCount.has_value(); }
    QString votesText() const;
    // Empty while the row is left out.
    QString createdText() const;
    QString updatedText() const;
    QString publishedText() const;
    // The response and its public flag are read from the editor state's accessors, not from the
    // draft.
    QString developerResponse() const { return state().developerResponse(); }
    void setDeveloperResponse(const QString& v);
    bool developerResponsePublic() const { return state().developerResponsePublic(); }
    void setDeveloperResponsePublic(bool v);
    // Needs both an unlocked form and response text. With a blank response the switch stays
    // disabled even when the form is unlocked.
    bool canSetPublic() const { return !isLocked() && state().hasResponseText(); }
    // Ignores the lock: the hint depends only on whether the response has text.
    bool showsResponseHint() const { return !state().hasResponseText(); }
    // The hint while the response is blank, then the sentence about where the response appears.
    QString sourceFooter() const;

    bool showsTrashSection() const;
    // Both buttons depend on showsTrashSection, so a false section hides Restore even for a
    // trashed item, and hides Delete even when canDelete is set.
    bool showsRestore() const { return showsTrashSection() && options().isTrashed; }
    bool showsDelete() const { return showsTrashSection() && options().canDelete; }
    // The footer follows the Delete button alone, not Restore.
    bool showsTrashFooter() const { return showsDelete(); }
    QString trashFooter() const;
    bool confirmingDelete() const { return state().confirmingDelete; }
    void setConfirmingDelete(bool v);
    bool confirmingRestore() const { return state().confirmingRestore; }
    void setConfirmingRestore(bool v);

  signals:
    void changed();

  private:
    // Returns a reference, so the empty values shown without a controller must come from a default
    // state that outlives the call.
    const CVPlannerEditorState& state() const;
    const CVPlannerDraft& draft() const { return state().draft; }
    const CVPlannerEditorOptions& options() const;
    // Every setter's write passes here. The controller applies `change` to its state and tells the
    // view, and the form emits `changed` in turn.
    void edit(const std::function<void(CVPlannerEditorState&)>& change);

    // A QPointer becomes null when the controller is destroyed, for instance by a host in its
    // dismissRequested slot. The form then falls back to its empty values instead of reading freed
    // memory.
    QPointer<CVPlannerEditorController> controller_;
    QMetaObject::Connection connection_;
};

}  // namespace corvanedesign
