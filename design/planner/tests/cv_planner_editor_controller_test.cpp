/*
 * Drives CVPlannerEditorController against a fake host that records every request and resolves it
 * only when a test calls answer. The tests check which intents are sent, and in what order. They
 * also check how the state changes at once, before an answer, and how it is kept or rolled back
 * once the answer arrives. A save that changes an item's product or release is followed by a Move
 * request. Task edits are applied locally first and undone on failure. The editor stays busy while
 * any request is pending, and it asks to be dismissed through the dismissRequested signal.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

#include "../../foundations/tests/signal_counter.h"
#include "corvanedesign/cv_planner_editor_controller.h"
#include "fake_planner_host.h"

namespace corvanedesign {
namespace {

using Intent = CVPlannerEditorIntent;
using Result = CVPlannerEditorResult;

// Builds a task for the fixtures; the trailing true marks it as already persisted, unlike the
// local tasks addTask creates.
CVPlannerTask task(const QString& id, const QString& title, qint64 order, bool done = false) {
    return {id, title, done, order, true};
}

// The padded title shows that a save sends trimmed text. The placement "notes" / "1.0" with sort
// order 4 is what a product or release change moves away from. The tasks are ordered 0 to 2.
CVPlannerDraft existingItem() {
    CVPlannerDraft draft;
    draft.id = "item-1";
    draft.title = "  Dark mode ";
    draft.productID = "notes";
    draft.releaseVersion = "1.0";
    draft.sortOrder = 4;
    draft.linkedPostID = "post-1";
    draft.tasks = {task("t1", "One", 0), task("t2", "Two", 1), task("t3", "Three", 2)};
    return draft;
}

// Member order matters. host is built first because the controller takes its perform callback, and
// the signal counter needs the controller to exist. Destruction runs in reverse, so the counter
// goes before the controller it watches.
struct Editor {
    FakePlannerHost host;
    std::unique_ptr<CVPlannerEditorController> controller;
    std::unique_ptr<SignalCounter> dismissals;

    explicit Editor(const CVPlannerDraft& draft, CVPlannerEditorOptions options = {})
        : controller(std::make_unique<CVPlannerEditorController>(draft, options, host.perform())),
          dismissals(std::make_unique<SignalCounter>(controller.get(),
                                                     &CVPlannerEditorController::dismissRequested)) {}

    CVPlannerEditorController& operator*() { return *controller; }
    CVPlannerEditorController* operator->() { return controller.get(); }
    const CVPlannerEditorState& state() const { return controller->state(); }
};

// The Save request carries the trimmed title and a cleared sort order, while the editor's own
// draft keeps the padded text. The Move is sent only after the save succeeds, and the editor stays
// busy across both requests. Only when the move succeeds do the original product and release take
// the new values and the editor ask to be dismissed once.
TEST(CVPlannerEditorControllerTest, SaveMovesAChangedPlacementAfterTheSave) {
    Editor editor(existingItem());
    editor->edit([](auto& s) { s.setProductID(QString("tasks")); });
    editor->save();
    ASSERT_EQ(editor.host.requests.size(), 1u);
    const Intent::Save* saved = editor.host.requests[0].intent.as<Intent::Save>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->draft.sortOrder, std::nullopt);
    EXPECT_EQ(saved->draft.title, "Dark mode");
    EXPECT_EQ(editor.state().draft.title, "  Dark mode ");
    EXPECT_TRUE(editor->isBusy());

    editor.host.answer(0, Result(true, QString("Saved"), false));
    ASSERT_EQ(editor.host.requests.size(), 2u);
    EXPECT_EQ(editor.host.requests[1].intent,
              Intent(Intent::Move{"item-1", QString("tasks"), QString("1.0")}));
    EXPECT_TRUE(editor->isBusy());

    editor.host.answer(1, Result(true, QString("Moved"), true));
    EXPECT_FALSE(editor->isBusy());
    EXPECT_EQ(editor.state().result, Result(true, QString("Saved"), false));  // the save's message
    EXPECT_EQ(editor.state().originalProductID, QString("tasks"));
    EXPECT_EQ(editor.state().draft.sortOrder, std::nullopt);
    EXPECT_EQ(editor.dismissals->count(), 1);
}

// After a failed move, the move's error is shown and the original placement and sort order 4 are
// restored. The editor stays open and unlocked, so Save can be pressed again.
TEST(CVPlannerEditorControllerTest, FailedMoveKeepsTheEditorOpen) {
    Editor editor(existingItem());
    editor->edit([](auto& s) { s.setReleaseChoice(CVPlannerReleaseChoice::none()); });
    editor->save();
    editor.host.answer(0, Result(true, QString("Saved"), false));
    editor.host.answer(1, Result::failure("Release is closed"));
    EXPECT_EQ(editor.state().result, Result::failure("Release is closed"));
    EXPECT_EQ(editor.state().originalProductID, QString("notes"));
    EXPECT_EQ(editor.state().originalReleaseVersion, QString("1.0"));
    EXPECT_EQ(editor.state().draft.sortOrder, 4);
    EXPECT_FALSE(editor->isBusy());
    EXPECT_EQ(editor.dismissals->count(), 0);

    // The retry sends a full Save again (request 2) and then a new Move (request 3).
    editor->save();  // the move is sent again
    editor.host.answer(2, Result::success());
    ASSERT_EQ(editor.host.requests.size(), 4u);
    EXPECT_NE(editor.host.requests[3].intent.as<Intent::Move>(), nullptr);
}

struct SaveRow {
    const char* name;
    CVPlannerDraft draft;
    std::function<void(CVPlannerEditorController&)> edit;
    Result answer;
    std::size_t requestCount;
    int dismissals;
};

// A save sends no Move when the item is new and has no id, when the placement is unchanged, or
// when the save fails. Every success, including a queued one, dismisses the editor, and the answer
// becomes the stored result unchanged.
TEST(CVPlannerEditorControllerTest, SaveWithoutMove) {
    CVPlannerDraft newItem = existingItem();
    newItem.id = std::nullopt;
    const auto changeProduct = [](CVPlannerEditorController& c) {
        c.edit([](auto& s) { s.setProductID(QString("other")); });
    };
    const std::vector<SaveRow> rows = {
        {"new item with a product", newItem, changeProduct, Result::success(), 1, 1},
        {"unchanged placement", existingItem(), [](auto&) {}, Result::success(), 1, 1},
        {"queued success dismisses", existingItem(), [](auto&) {}, Result::queuedResult(), 1, 1},
        {"failed save sends no move", existingItem(), changeProduct, Result::failure("No"), 1, 0},
    };
    for (const SaveRow& row : rows) {
        Editor editor(row.draft);
        row.edit(*editor);
        editor->save();
        editor.host.answer(0, row.answer);
        EXPECT_EQ(editor.host.requests.size(), row.requestCount) << row.name;
        EXPECT_EQ(editor.dismissals->count(), row.dismissals) << row.name;
        EXPECT_EQ(editor.state().result, row.answer) << row.name;
        EXPECT_FALSE(editor->isBusy()) << row.name;
    }
    // When the placement is unchanged, the sort order is sent as it is and not cleared.
    Editor unchanged(existingItem());
    unchanged->save();
    EXPECT_EQ(unchanged.host.requests[0].intent.as<Intent::Save>()->draft.sortOrder, 4);
}

struct AddRow {
    const char* name;
    Result answer;
    qsizetype taskCount;
    bool persisted;
};

// addTask appends a local task right away and does not lock the editor. The task's id is "local-"
// followed by an upper-case UUID, its title is trimmed, its order index equals the old task count
// (3), and the input field is emptied. The answer then decides its fate: a plain success marks it
// persisted, a queued success keeps it unpersisted, and a failure removes it. Any success, queued
// or not, adds it to the committed tasks.
TEST(CVPlannerEditorControllerTest, AddTask) {
    const std::vector<AddRow> rows = {
        {"queued success", Result::queuedResult(), 4, false},
        {"plain success", Result::success(), 4, true},
        {"failure", Result::failure("No"), 3, false},  // the local task is gone
    };
    const QRegularExpression localID("^local-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    for (const AddRow& row : rows) {
        Editor editor(existingItem());
        editor->edit([](auto& s) { s.newTaskTitle = "  x "; });
        editor->addTask("item-1");
        EXPECT_FALSE(editor->isBusy()) << row.name;
        EXPECT_EQ(editor.state().newTaskTitle, "") << row.name;
        ASSERT_EQ(editor.state().draft.tasks.size(), 4) << row.name;
        const CVPlannerTask added = editor.state().draft.tasks.last();
        EXPECT_TRUE(localID.match(added.id).hasMatch()) << row.name << " " << added.id.toStdString();
        EXPECT_EQ(added.title, "x") << row.name;
        EXPECT_EQ(added.orderIndex, 3) << row.name;
        EXPECT_FALSE(added.isPersisted) << row.name;
        EXPECT_EQ(editor.host.requests[0].intent, Intent(Intent::CreateTask{"item-1", "x"})) << row.name;

        editor.host.answer(0, row.answer);
        ASSERT_EQ(editor.state().draft.tasks.size(), row.taskCount) << row.name;
        if (row.taskCount == 4) {
            EXPECT_EQ(editor.state().draft.tasks.last().isPersisted, row.persisted) << row.name;
        }
        EXPECT_EQ(editor.state().result, row.answer) << row.name;
        EXPECT_EQ(editor.state().committedTasks.size(), row.answer.didSucceed ? 4 : 3) << row.name;
    }
    // A title that is blank after trimming sends nothing and leaves the field untouched.
    Editor blank(existingItem());
    blank->edit([](auto& s) { s.newTaskTitle = " \n "; });
    blank->addTask("item-1");
    EXPECT_TRUE(blank.host.requests.empty());
    EXPECT_EQ(blank.state().newTaskTitle, " \n ");
}

// All chosen tasks leave the draft at once, but their deletes are sent one after another in list
// order (t1, t2, t3), whatever order the indices were given in. A failure does not stop the later
// deletes. Any failure puts every task back and keeps that failure as the result.
TEST(CVPlannerEditorControllerTest, FailedMultiDeleteRestoresEveryTask) {
    Editor editor(existingItem());
    const QList<CVPlannerTask> before = editor.state().draft.tasks;
    editor->removeTasks({2, 0, 1});
    EXPECT_TRUE(editor.state().draft.tasks.isEmpty());
    EXPECT_FALSE(editor->isBusy());
    editor.host.answer(0, Result::success());
    editor.host.answer(1, Result::failure("Task two is locked"));
    editor.host.answer(2, Result::queuedResult());
    EXPECT_EQ(editor.host.intents(),
              std::vector<Intent>({Intent::DeleteTask{"item-1", "t1"}, Intent::DeleteTask{"item-1", "t2"},
                                   Intent::DeleteTask{"item-1", "t3"}}));
    EXPECT_EQ(editor.state().draft.tasks, before);
    EXPECT_EQ(editor.state().result, Result::failure("Task two is locked"));
}

// Only the first delete is sent until it is answered. The surviving task t2 is renumbered to order
// 0 in the committed list. The result is a plain success even though the first answer was queued.
TEST(CVPlannerEditorControllerTest, SuccessfulMultiDeleteStoresNoMessage) {
    Editor editor(existingItem());
    editor->removeTasks({0, 2});
    ASSERT_EQ(editor.host.requests.size(), 1u);  // strictly one after another
    editor.host.answer(0, Result::queuedResult());
    editor.host.answer(1, Result::success());
    EXPECT_EQ(editor.state().result, Result::success());
    EXPECT_EQ(editor.state().committedTasks, QList<CVPlannerTask>({task("t2", "Two", 0)}));
}

// Toggling, reordering and removing a single task each change the draft before the answer arrives,
// and each is undone when the request fails.
TEST(CVPlannerEditorControllerTest, SingleTaskChangesUndoOnFailure) {
    Editor editor(existingItem());
    const QList<CVPlannerTask> before = editor.state().draft.tasks;
    editor->toggleTaskDone("item-1", "t2");
    EXPECT_TRUE(editor.state().draft.tasks[1].isDone);
    EXPECT_EQ(editor.host.requests[0].intent,
              Intent(Intent::UpdateTask{"item-1", "t2", std::nullopt, true, std::nullopt}));
    editor.host.answer(0, Result::failure("No"));
    EXPECT_EQ(editor.state().draft.tasks, before);

    // Moving index 2 to 0 sends the whole new id order, not just the moved task.
    editor->moveTasks({2}, 0);
    EXPECT_EQ(editor.host.requests[1].intent, Intent(Intent::ReorderTasks{"item-1", {"t3", "t1", "t2"}}));
    editor.host.answer(1, Result::failure("No"));
    EXPECT_EQ(editor.state().draft.tasks, before);

    editor->removeTask("item-1", "t1");
    EXPECT_EQ(editor.state().draft.tasks.size(), 2);
    editor.host.answer(2, Result::failure("No"));
    EXPECT_EQ(editor.state().draft.tasks, before);
}

// A commit is compared with the committed title after trimming, so " One " equals "One" and no
// request is sent.
TEST(CVPlannerEditorControllerTest, TaskTitles) {
    Editor editor(existingItem());
    editor->setTaskTitle("t1", " One ");
    editor->commitTaskTitle("item-1", "t1");  // equal to the committed title once trimmed
    EXPECT_TRUE(editor.host.requests.empty());
    EXPECT_EQ(editor.state().draft.tasks[0].title, " One ");

    editor->toggleTaskDone("item-1", "t3");  // unconfirmed
    editor->setTaskTitle("t2", " \n");
    editor->commitTaskTitle("item-1", "t2");  // blank: every unconfirmed change is undone
    EXPECT_EQ(editor.state().draft.tasks, editor.state().committedTasks);
    EXPECT_EQ(editor.host.requests.size(), 1u);
}

// Unlinking clears the post at once and brings it back on failure. A failed delete keeps the
// editor open, while a successful restore dismisses it.
TEST(CVPlannerEditorControllerTest, UnlinkPostComesBackOnFailure) {
    Editor editor(existingItem());
    editor->removePostLink("post-1");
    EXPECT_EQ(editor.state().draft.linkedPostID, std::nullopt);
    EXPECT_EQ(editor.host.requests[0].intent, Intent(Intent::UnlinkPost{"post-1"}));
    editor.host.answer(0, Result::failure("No"));
    EXPECT_EQ(editor.state().draft.linkedPostID, QString("post-1"));
    editor->deleteItem("item-1");
    editor.host.answer(1, Result::failure("Locked"));
    EXPECT_EQ(editor.dismissals->count(), 0);
    editor->restoreItem("item-1");
    editor.host.answer(2, Result::success());
    EXPECT_EQ(editor.dismissals->count(), 1);
    editor->cancel();
    EXPECT_EQ(editor.dismissals->count(), 1);  // from the event loop, not from inside the call
    // settle runs the pending events, which delivers the dismissal that cancel queued.
    FakePlannerHost::settle();
    EXPECT_EQ(editor.dismissals->count(), 2);
}

// Regression: the answer to "Open post" arriving during a save must not unlock Save.
TEST(CVPlannerEditorControllerTest, BusyWhileAnyRequestIsAwaited) {
    Editor editor(existingItem());
    editor->save();
    editor->openLinkedPost("post-1");
    editor.host.answer(1, Result::success());
    EXPECT_TRUE(editor->isBusy());
    EXPECT_TRUE(editor->isLocked());
    editor.host.answer(0, Result::success());
    EXPECT_FALSE(editor->isBusy());
}

// Regression: an unrelated success must not mark a typed, unsubmitted title as committed.
TEST(CVPlannerEditorControllerTest, TypedTitleIsSentAfterAnUnrelatedSuccess) {
    // A success updates committed task titles only for the request that carried the change; the
    // typed "Second" stays draft-only until it is committed.
    Editor editor(existingItem());
    editor->setTaskTitle("t2", "Second");
    editor->openLinkedPost("post-1");
    editor.host.answer(0, Result::success());
    EXPECT_EQ(editor.state().committedTasks[1].title, "Two");
    EXPECT_EQ(editor.state().draft.tasks[1].title, "Second");
    editor->commitTaskTitle("item-1", "t2");
    ASSERT_EQ(editor.host.requests.size(), 2u);
    EXPECT_EQ(editor.host.requests[1].intent,
              Intent(Intent::UpdateTask{"item-1", "t2", QString("Second"), std::nullopt, std::nullopt}));
    editor.host.answer(1, Result::success());
    EXPECT_EQ(editor.state().committedTasks[1].title, "Second");
}

// Regression: a request still running when the editor goes away is dropped harmlessly.
TEST(CVPlannerEditorControllerTest, DismissedEditorDropsLateAnswers) {
    // Destroying the controller while the save and the first delete are pending must stop their
    // answers from starting the Move or the second delete.
    Editor editor(existingItem());
    editor->save();
    editor->removeTasks({0, 1});
    editor.controller.reset();
    editor.host.answer(0, Result::success());
    editor.host.answer(1, Result::success());
    EXPECT_EQ(editor.host.requests.size(), 2u);  // no move and no second deletion
}

// Dropping the promise ends the request without a result. The controller records a failure with no
// message and clears busy once the event loop runs.
TEST(CVPlannerEditorControllerTest, BrokenPromiseIsAFailure) {
    Editor editor(existingItem());
    editor->openLinkedPost("post-1");
    editor.host.requests[0].promise.reset();  // cancels the future without a result
    FakePlannerHost::settle();
    EXPECT_EQ(editor.state().result, Result(false, std::nullopt, false));
    EXPECT_FALSE(editor->isBusy());
}

}  // namespace
}  // namespace corvanedesign
