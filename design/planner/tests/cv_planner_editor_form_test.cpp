/*
 * Tests CVPlannerEditorForm, which reads a CVPlannerEditorController and turns its state and
 * options into what the editor view shows: titles, indices into pickers, labels, footers and which
 * sections appear. Each case starts from the same item and product options, changes one thing,
 * then builds a controller with an empty perform callback and attaches the form to it. One
 * separate test checks which icon addresses the form will load.
 */
#include <gtest/gtest.h>

#include <functional>

#include "corvanedesign/cv_planner_editor_form.h"

namespace corvanedesign {
namespace {

struct IconRow {
    const char* name;
    std::optional<QUrl> url;
    QUrl expected;
};

// Only https, file and qrc addresses pass, with the scheme compared without regard to case and
// written back in lower case. Everything else, including plain http and data addresses, gives an
// empty address.
TEST(CVPlannerEditorFormTest, IconLoadsOnlyFromSafeAddresses) {
    const std::vector<IconRow> rows = {
        {"absent", std::nullopt, QUrl()},
        {"https", QUrl("https://example.org/a.png"), QUrl("https://example.org/a.png")},
        {"upper-case scheme", QUrl("HTTPS://example.org/a.png"), QUrl("https://example.org/a.png")},
        {"file", QUrl("file:///tmp/a.png"), QUrl("file:///tmp/a.png")},
        {"resource", QUrl("qrc:/a.png"), QUrl("qrc:/a.png")},
        {"plain http", QUrl("http://example.org/a.png"), QUrl()},
        {"ftp", QUrl("ftp://example.org/a.png"), QUrl()},
        {"data", QUrl("data:image/png;base64,AAAA"), QUrl()},
        {"relative", QUrl("a.png"), QUrl()},
    };
    for (const IconRow& row : rows) EXPECT_EQ(plannerIconSource(row.url), row.expected) << row.name;
}

// A public item in product "notes" with release "beta" and a single task.
CVPlannerDraft item() {
    CVPlannerDraft draft;
    draft.id = "item-1";
    draft.title = "Dark mode";
    draft.visibility = "public";
    draft.productID = "notes";
    draft.releaseVersion = "beta";
    draft.tasks = {{"t1", "One", false, 0, true}};
    return draft;
}

// The two products share the id "notes"; the expected icon and index show that the first one is
// the match. "1.0" comes from the product and "2.0" from the known versions.
CVPlannerEditorOptions productOptions() {
    CVPlannerEditorOptions options;
    options.products = {{"notes", "Notes", QUrl("https://example.org/n.png"), {"1.0"}},
                        {"notes", "Second", QUrl("https://example.org/s.png"), {}}};
    options.posts = {{"post-1", "Launch post"}};
    options.knownReleaseVersions = {"2.0"};
    return options;
}

struct FormRow {
    const char* name;
    std::function<void(CVPlannerDraft&, CVPlannerEditorOptions&)> setUp;
    std::function<void(CVPlannerEditorForm&)> check;
};

TEST(CVPlannerEditorFormTest, Decisions) {
    const std::vector<FormRow> rows = {
        {"existing item", [](auto&, auto&) {},
         [](CVPlannerEditorForm& f) {
             // The product picker puts "no product" at row 0, so the first "notes" product is row
             // 1. The release list is: no release, the product's version, the known version, the
             // draft's own version, then Custom. "beta" is not a known version, so seeding chose
             // Custom even though it is listed.
             EXPECT_EQ(f.navigationTitle(), "Edit item");
             EXPECT_TRUE(f.canSave());
             EXPECT_TRUE(f.showsCancel());
             EXPECT_EQ(f.tasksHeader(), "Task");
             EXPECT_TRUE(f.showsTaskList());
             EXPECT_EQ(f.productIndex(), 1);
             EXPECT_EQ(f.productIconSource(), QUrl("https://example.org/n.png"));
             EXPECT_FALSE(f.showsProductName());
             EXPECT_EQ(f.releaseLabels(),
                       QStringList({QString::fromUtf16(u"No release \u00b7 Backlog"), "1.0", "2.0", "beta",
                                    QString::fromUtf16(u"Custom\u2026")}));
             EXPECT_EQ(f.releaseIndex(), 4);  // custom, though "beta" stands among the versions
             EXPECT_TRUE(f.showsCustomVersion());
             EXPECT_EQ(f.positionColor(), "text3");
             EXPECT_FALSE(f.showsTrashSection());
         }},
        {"empty id is an existing item", [](auto& d, auto&) { d.id = ""; },
         [](CVPlannerEditorForm& f) {
             // An empty id still counts as an existing item for the title, but no task list is
             // shown for it.
             EXPECT_EQ(f.navigationTitle(), "Edit item");
             EXPECT_FALSE(f.showsTaskList());
         }},
        {"new item",
         [](auto& d, auto& o) {
             d.id = std::nullopt;
             // A new item shows no trash section, even when it is flagged as trashed and
             // deletable.
             o.isTrashed = o.canDelete = true;
         },
         [](CVPlannerEditorForm& f) {
             EXPECT_EQ(f.navigationTitle(), "New item");
             EXPECT_FALSE(f.showsTaskList());
             EXPECT_FALSE(f.showsTrashSection());
         }},
        {"blank title", [](auto& d, auto&) { d.title = " \n "; },
         [](CVPlannerEditorForm& f) { EXPECT_FALSE(f.canSave()); }},
        {"empty unavailable reason locks without a note",
         [](auto&, auto& o) { o.unavailableReason = QString(""); },
         [](CVPlannerEditorForm& f) {
             // Any unavailable reason, even an empty one, locks the form; the note appears only
             // when there is text to show.
             EXPECT_TRUE(f.isLocked());
             EXPECT_FALSE(f.canSave());
             EXPECT_FALSE(f.showsUnavailableNote());
         }},
        {"embedded", [](auto&, auto& o) { o.chrome = CVPlannerEditorChrome::embedded; },
         [](CVPlannerEditorForm& f) { EXPECT_FALSE(f.showsCancel()); }},
        {"unknown product", [](auto& d, auto&) { d.productID = "gone"; },
         [](CVPlannerEditorForm& f) {
             // An unknown product gives no picker row, no icon and no name.
             EXPECT_EQ(f.productIndex(), -1);
             EXPECT_EQ(f.productIconSource(), QUrl());
             EXPECT_FALSE(f.showsProductName());
         }},
        {"empty post shows no buttons", [](auto& d, auto&) { d.linkedPostID = ""; },
         [](CVPlannerEditorForm& f) {
             EXPECT_FALSE(f.showsPostButtons());
             EXPECT_EQ(f.postIndex(), -1);
         }},
        {"unknown post keeps its buttons", [](auto& d, auto&) { d.linkedPostID = "post-9"; },
         [](CVPlannerEditorForm& f) { EXPECT_TRUE(f.showsPostButtons()); }},
        {"trashed only", [](auto&, auto& o) { o.isTrashed = true; },
         [](CVPlannerEditorForm& f) {
             EXPECT_TRUE(f.showsRestore());
             EXPECT_FALSE(f.showsDelete());
             EXPECT_FALSE(f.showsTrashFooter());
         }},
        {"two tasks",
         [](auto& d, auto&) {
             d.tasks.append({"t2", "Two", false, 1, true});
         },
         [](CVPlannerEditorForm& f) { EXPECT_EQ(f.tasksHeader(), "Tasks"); }},
        {"source rows", [](auto& d, auto&) { d.provenance.sourceChannel = " "; },
         [](CVPlannerEditorForm& f) {
             // A blank source channel still shows its row, with empty text.
             EXPECT_TRUE(f.showsSourceChannel());
             EXPECT_EQ(f.sourceChannelText(), "");
             EXPECT_FALSE(f.canSetPublic());
             EXPECT_TRUE(f.showsResponseHint());
         }},
        {"footers follow the draft", [](auto&, auto& o) { o.canDelete = true; },
         [](CVPlannerEditorForm& f) {
             // Footers follow the current draft, so writing a response or moving to row 0 (no
             // product) changes them at once.
             EXPECT_EQ(f.productFooter(), "");
             EXPECT_EQ(f.trashFooter(), "Deleted items stay recoverable for 30 days.");
             EXPECT_TRUE(f.sourceFooter().startsWith("A response has to say something"));
             f.setDeveloperResponse("Thanks");
             EXPECT_TRUE(f.sourceFooter().startsWith("The response appears"));
             f.setProductIndex(0);
             EXPECT_TRUE(f.productFooter().startsWith("Unlinked items keep a typed name"));
         }},
        {"dragging a task by whole rows",
         [](auto& d, auto&) {
             d.tasks.append({"t2", "Two", false, 1, true});
             d.tasks.append({"t3", "Three", false, 2, true});
         },
         [](CVPlannerEditorForm& f) {
             // The drag offset is counted in whole rows of the given height: 85 over 40 moves two
             // rows. The result is clamped to the list, so −200 over 40 stops at the top.
             f.dropTask(0, 10, 40);  // less than half a row: stays
             EXPECT_EQ(f.controller()->state().draft.tasks[0].id, "t1");
             f.dropTask(0, 85, 40);  // two rows down: to the end
             EXPECT_EQ(f.controller()->state().draft.tasks.last().id, "t1");
             f.dropTask(2, -200, 40);  // past the top: first
             EXPECT_EQ(f.controller()->state().draft.tasks.first().id, "t1");
         }},
        {"choosing a release version", [](auto&, auto&) {},
         [](CVPlannerEditorForm& f) {
             // Row 2 is "2.0", a listed version, so the custom field is hidden. Moving to row 0
             // drops the product; with "2.0" now the draft's version, the list keeps only no
             // release, "2.0" and Custom.
             f.setReleaseIndex(2);
             EXPECT_EQ(f.releaseIndex(), 2);
             EXPECT_FALSE(f.showsCustomVersion());
             f.setProductIndex(0);
             EXPECT_TRUE(f.showsProductName());
             EXPECT_EQ(f.releaseLabels().size(), 3);  // the product's "1.0" and the old "beta" are gone
         }},
    };
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.name);
        CVPlannerDraft draft = item();
        CVPlannerEditorOptions options = productOptions();
        row.setUp(draft, options);
        // An empty perform callback is enough here, because none of these checks waits for a
        // request.
        CVPlannerEditorController controller(draft, options, {});
        CVPlannerEditorForm form;
        form.setController(&controller);
        row.check(form);
    }
}

}  // namespace
}  // namespace corvanedesign
