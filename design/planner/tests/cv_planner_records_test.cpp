/*
 * Checks the small record types around the planner editor. These are: an editor result with its
 * message and status, provenance emptiness and public-response rules, list positions, task
 * renumbering, and the equality operators of drafts, editor options and intents. Tests with
 * several cases are table-driven. The equality tests start from one sample value, change a single
 * field per row and expect each change to break equality.
 */
#include <gtest/gtest.h>

#include <functional>

#include "corvanedesign/cv_planner_draft.h"
#include "corvanedesign/cv_planner_editor_intent.h"
#include "corvanedesign/cv_planner_editor_options.h"
#include "corvanedesign/cv_planner_editor_result.h"

namespace corvanedesign {
namespace {

// The queued sentence, built from UTF-16 because it contains a non-ASCII dash. Several rows expect
// it as the message.
const QString queued = QString::fromUtf16(u"Queued \u2014 will send when back online");

// One result case: the result as built, the message it must carry, and the status indicator it
// must show.
struct ResultRow {
    const char* name;
    CVPlannerEditorResult result;
    std::optional<QString> message;
    CVStatus::Value displayStatus;
};

TEST(CVPlannerRecordsTest, ResultRules) {
    // Going by the rows, results are built from a success flag, a message and a queued flag, in
    // that order. A queued result with no message or an empty one gets the queued sentence, but a
    // blank message is kept. A result that is not queued keeps no message. Success alone decides
    // the status, so a failed queued result still shows Blocked while each successful one shows
    // Idle.
    const std::vector<ResultRow> rows = {
        {"queued with no message", {true, std::nullopt, true}, queued, CVStatus::Idle},
        {"queued with empty message", {true, QString(""), true}, queued, CVStatus::Idle},
        {"queued keeps a blank", {true, QString(" "), true}, QString(" "), CVStatus::Idle},
        {"not queued has none", {true, std::nullopt, false}, std::nullopt, CVStatus::Idle},
        {"failed queued gets the sentence", {false, std::nullopt, true}, queued, CVStatus::Blocked},
        {"success", CVPlannerEditorResult::success(), std::nullopt, CVStatus::Idle},
        {"queued result", CVPlannerEditorResult::queuedResult(), queued, CVStatus::Idle},
        {"failure", CVPlannerEditorResult::failure("No network"), QString("No network"), CVStatus::Blocked},
    };
    for (const ResultRow& row : rows) {
        EXPECT_EQ(row.result.message, row.message) << row.name;
        EXPECT_EQ(row.result.displayStatus(), row.displayStatus) << row.name;
    }
    // The stored constant must spell the same sentence that the rows expect.
    EXPECT_EQ(CVPlannerEditorResult::queuedMessage.toString(), queued);
    CVPlannerEditorResult later = CVPlannerEditorResult::success();
    later.queued = true;  // the rule runs only when a result is made
    EXPECT_EQ(later.message, std::nullopt);
}

// One provenance case with the expected results of its two predicates.
struct ProvenanceRow {
    const char* name;
    CVPlannerProvenance provenance;
    bool hasPublicResponse;
    bool isEmpty;
};

TEST(CVPlannerRecordsTest, ProvenanceRules) {
    const QDateTime instant(QDate(2025, 1, 2), QTime(3, 4), QTimeZone::utc());
    // hasPublicResponse needs both the flag and a response that is not blank after trimming.
    // isEmpty treats a public flag alone or a blank response as nothing. A blank source channel, a
    // zero vote count or any one timestamp makes provenance non-empty. The channel is checked
    // without trimming, so only an empty string counts as empty.
    const std::vector<ProvenanceRow> rows = {
        {"nothing", {}, false, true},
        {"public flag alone", {.developerResponsePublic = true}, false, true},
        {"public blank response", {.developerResponse = " \n", .developerResponsePublic = true}, false, true},
        {"public response", {.developerResponse = " Thanks ", .developerResponsePublic = true}, true, false},
        {"private response", {.developerResponse = "Thanks"}, false, false},
        {"blank channel", {.sourceChannel = " "}, false, false},
        {"empty channel", {.sourceChannel = ""}, false, true},
        {"votes", {.voteCount = 0}, false, false},
        {"created", {.createdAt = instant}, false, false},
        {"updated", {.updatedAt = instant}, false, false},
        {"responded", {.developerRespondedAt = instant}, false, false},
    };
    for (const ProvenanceRow& row : rows) {
        EXPECT_EQ(row.provenance.hasPublicResponse(), row.hasPublicResponse) << row.name;
        EXPECT_EQ(row.provenance.isEmpty(), row.isEmpty) << row.name;
    }
    // Trimming must remove Unicode whitespace such as the ideographic space, not only ASCII spaces
    // and newlines.
    EXPECT_EQ((CVPlannerProvenance{.developerResponse = "\u3000ok\n"}).trimmedDeveloperResponse(), "ok");
}

TEST(CVPlannerRecordsTest, PositionOf) {
    const QStringList list = {"a", "b", "b"};
    // positionOf gives a 1-based index paired with the list length, using the first match. So b in
    // [a, b, b] is position 2 of 3, and a is 1 of 3.
    EXPECT_EQ(CVPlannerPosition::positionOf(QString("b"), list), (CVPlannerPosition{2, 3}));
    EXPECT_EQ(CVPlannerPosition::positionOf(QString("a"), list), (CVPlannerPosition{1, 3}));
    // A value missing from the list, no value at all, and an empty list each give no position.
    EXPECT_EQ(CVPlannerPosition::positionOf(QString("z"), {"a"}), std::nullopt);
    EXPECT_EQ(CVPlannerPosition::positionOf(std::nullopt, list), std::nullopt);
    EXPECT_EQ(CVPlannerPosition::positionOf(QString(""), {}), std::nullopt);
}

TEST(CVPlannerRecordsTest, RenumberedKeepsEverythingButTheIndex) {
    const QList<CVPlannerTask> tasks = {
        {"t1", "One", true, 5, true}, {"t2", "Two", false, 2, false}, {"t3", "Three", true, 9, false}};
    const QList<CVPlannerTask> expected = {
        {"t1", "One", true, 0, true}, {"t2", "Two", false, 1, false}, {"t3", "Three", true, 2, false}};
    // renumbered rewrites only the fourth field, to 0, 1 and 2 in list order, whatever the old
    // values were, and keeps every other field.
    EXPECT_EQ(CVPlannerTask::renumbered(tasks), expected);
    EXPECT_TRUE(CVPlannerTask::renumbered({}).isEmpty());
}

// A fully set draft whose target date is UTC midnight and whose only task is persisted. The
// equality rows change one field of it at a time.
CVPlannerDraft sampleDraft() {
    return {.id = "item-1",
            .title = "Dark mode",
            .itemType = "feature",
            .status = "open",
            .visibility = "private",
            .targetDate = QDateTime(QDate(2025, 3, 7), QTime(0, 0), QTimeZone::utc()),
            .aiWorkStatus = "do_not_touch",
            .origin = "internal",
            .provenance = {.voteCount = 3},
            .tasks = {{"t1", "One", false, 0, true}}};
}

// Each row changes one field of the sample; the result must differ from the sample.
TEST(CVPlannerRecordsTest, DraftEqualityCoversEveryField) {
    // Resetting id, or setting productID from no value to an empty string, must count as a change,
    // so optional fields compare presence as well as content.
    const std::vector<std::pair<const char*, std::function<void(CVPlannerDraft&)>>> changes = {
        {"id absent", [](CVPlannerDraft& d) { d.id.reset(); }},
        {"title", [](CVPlannerDraft& d) { d.title += "!"; }},
        {"details", [](CVPlannerDraft& d) { d.details = "x"; }},
        {"notes", [](CVPlannerDraft& d) { d.notes = "x"; }},
        {"type", [](CVPlannerDraft& d) { d.itemType = "idea"; }},
        {"status", [](CVPlannerDraft& d) { d.status = "planned"; }},
        {"visibility", [](CVPlannerDraft& d) { d.visibility = "public"; }},
        {"product", [](CVPlannerDraft& d) { d.productID = ""; }},
        {"product name", [](CVPlannerDraft& d) { d.productNameOverride = "Pro"; }},
        {"release", [](CVPlannerDraft& d) { d.releaseVersion = "1.0"; }},
        {"target date", [](CVPlannerDraft& d) { d.targetDate = d.targetDate->addSecs(1); }},
        {"sort order", [](CVPlannerDraft& d) { d.sortOrder = 0; }},
        {"ai status", [](CVPlannerDraft& d) { d.aiWorkStatus = "ready"; }},
        {"ai context", [](CVPlannerDraft& d) { d.aiWorkContext = "x"; }},
        {"linked post", [](CVPlannerDraft& d) { d.linkedPostID = "p"; }},
        {"origin", [](CVPlannerDraft& d) { d.origin = "user"; }},
        {"vote count", [](CVPlannerDraft& d) { d.provenance.voteCount = 4; }},
        {"task persisted", [](CVPlannerDraft& d) { d.tasks[0].isPersisted = false; }},
        {"extra task", [](CVPlannerDraft& d) { d.tasks.append(d.tasks[0]); }},
    };
    for (const auto& [name, change] : changes) {
        CVPlannerDraft changed = sampleDraft();
        change(changed);
        EXPECT_NE(changed, sampleDraft()) << name;
    }
    CVPlannerDraft sameInstant = sampleDraft();
    // toTimeZone changes the offset and wall-clock time but not the instant, so this copy must
    // still equal the sample.
    sameInstant.targetDate = sameInstant.targetDate->toTimeZone(QTimeZone(3600));
    EXPECT_EQ(sameInstant, sampleDraft()) << "dates compare as instants";
    // isNew holds only when id has no value. An empty id string still counts as an existing item.
    EXPECT_FALSE(sampleDraft().isNew());
    EXPECT_TRUE(CVPlannerDraft{}.isNew());
    EXPECT_FALSE(CVPlannerDraft{.id = ""}.isNew());
}

TEST(CVPlannerRecordsTest, OptionsEquality) {
    // base sets products, posts, known releases and position. Each change row alters one member,
    // and the result must differ from base.
    const CVPlannerEditorOptions base{.products = {{"p", "Notes", std::nullopt, {"1.0"}}},
                                      .posts = {{"post", "Hello"}},
                                      .knownReleaseVersions = {"2.0"},
                                      .position = CVPlannerPosition{1, 2}};
    EXPECT_EQ(base, base);
    // Setting iconURL to an empty QUrl, or unavailableReason to an empty string, differs from
    // leaving them unset, so these optionals compare presence. The remaining rows cover lists,
    // flags, status and chrome.
    const std::vector<std::pair<const char*, std::function<void(CVPlannerEditorOptions&)>>> changes = {
        {"icon address present", [](auto& o) { o.products[0].iconURL = QUrl(); }},
        {"product versions", [](auto& o) { o.products[0].versions.append("1.1"); }},
        {"post title", [](auto& o) { o.posts[0].title = "Bye"; }},
        {"known releases", [](auto& o) { o.knownReleaseVersions.clear(); }},
        {"trashed", [](auto& o) { o.isTrashed = true; }},
        {"can delete", [](auto& o) { o.canDelete = true; }},
        {"unavailable empty", [](auto& o) { o.unavailableReason = ""; }},
        {"unavailable status", [](auto& o) { o.unavailableStatus = CVStatus::Blocked; }},
        {"position absent", [](auto& o) { o.position.reset(); }},
        {"chrome", [](auto& o) { o.chrome = CVPlannerEditorChrome::embedded; }},
    };
    for (const auto& [name, change] : changes) {
        CVPlannerEditorOptions changed = base;
        change(changed);
        EXPECT_NE(changed, base) << name;
    }
}

TEST(CVPlannerRecordsTest, IntentEquality) {
    using Intent = CVPlannerEditorIntent;
    // Intent converts from each case struct, so intents are compared by case first and then by
    // payload.
    const Intent deleteA = Intent::Delete{"a"};
    EXPECT_EQ(deleteA, Intent(Intent::Delete{"a"}));
    EXPECT_NE(deleteA, Intent(Intent::Restore{"a"})) << "same payload, other case";
    EXPECT_NE(deleteA, Intent(Intent::Delete{"b"}));
    EXPECT_NE(Intent(Intent::UnlinkPost{"a"}), Intent(Intent::OpenPost{"a"}));
    EXPECT_EQ(Intent(Intent::ReorderTasks{"i", {"a", "b"}}), Intent(Intent::ReorderTasks{"i", {"a", "b"}}));
    // Task id lists compare in order, so swapping two ids gives a different intent.
    EXPECT_NE(Intent(Intent::ReorderTasks{"i", {"a", "b"}}), Intent(Intent::ReorderTasks{"i", {"b", "a"}}));
    // A field set to false differs from an unset one, just as an empty string differs from an
    // unset value in Move.
    EXPECT_NE(Intent(Intent::UpdateTask{"i", "t", std::nullopt, false, std::nullopt}),
              Intent(Intent::UpdateTask{"i", "t", std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_NE(Intent(Intent::Move{"i", std::nullopt, "1.0"}), Intent(Intent::Move{"i", "", "1.0"}));
    CVPlannerDraft other = sampleDraft();
    other.provenance.voteCount = 9;
    // Save compares whole drafts, so a changed vote count inside provenance makes two saves
    // differ.
    EXPECT_EQ(Intent(Intent::Save{sampleDraft()}), Intent(Intent::Save{sampleDraft()}));
    EXPECT_NE(Intent(Intent::Save{sampleDraft()}), Intent(Intent::Save{other}));
    // as<T>() gives a pointer to the payload when the intent holds case T, and nullptr otherwise.
    // ASSERT stops the test before the dereference if it is null.
    ASSERT_NE(deleteA.as<Intent::Delete>(), nullptr);
    EXPECT_EQ(deleteA.as<Intent::Delete>()->id, "a");
    EXPECT_EQ(deleteA.as<Intent::Restore>(), nullptr);
}

}  // namespace
}  // namespace corvanedesign
