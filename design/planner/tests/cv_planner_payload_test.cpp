/*
 * Checks how CVPlannerDraft becomes a QVariantMap payload through payload() and is read back
 * through fromPayload(), using table-driven rows. WriterRules and WriterKeyCount fix, for each
 * key, whether it is trimmed, written as the null marker or left out, and how many keys are
 * written in total. ReaderRules and ReaderTakesJSONNumbers fix which value types the reader
 * accepts and what it falls back to. RoundTrip feeds the writer's output to the reader and expects
 * the writer's normalisations to survive. The helpers null, absent and same let a test tell a
 * missing key from a written null, and both from 0, false or an empty string.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

#include "corvanedesign/cv_planner_draft.h"

namespace corvanedesign {
namespace {

// Builds a UTC instant with optional hour and minute, so date checks compare against a fixed UTC
// time, midnight by default.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// The value the writer stores for an explicit null. A key holding it counts as written, unlike a
// key that is missing from the map.
const QVariant null = CVPlannerDraft::nullMarker();
const QVariant absent;  // what QVariantMap::value gives for a missing key

// Looks a key up by its Latin-1 name. A missing key yields an invalid QVariant, which matches
// `absent` under same().
QVariant keyOf(const QVariantMap& fields, const char* key) {
    return fields.value(QString::fromLatin1(key));
}

// A value's kind and content, so that 0, false, "" and null are told apart.
bool same(const QVariant& a, const QVariant& b) {
    // Type ids must match first, so the integer 0 never passes for false or for an empty string.
    // Two null markers then match on type alone, without a content comparison.
    return a.typeId() == b.typeId() && (CVPlannerDraft::isNullMarker(a) || a == b);
}

// One writer case: a draft built with designated initialisers, the single key to inspect, and the
// value expected under it.
struct WriteRow {
    const char* name;
    CVPlannerDraft draft;
    const char* key;
    QVariant expected;  // `absent` for a key left out
};

// Each row writes one draft and inspects one key. The title, release version and developer
// response are trimmed, but details and a blank product id are kept as given. productName is
// written as null only when a non-empty product id is set and the override is blank. It is left
// out when the id is missing or empty, and written trimmed otherwise. The target date is written
// as the yyyy-MM-dd of its UTC day: 01:30 at UTC+2 on 8 March is 23:30 UTC on 7 March, so it
// writes 2025-03-07.
TEST(CVPlannerPayloadTest, WriterRules) {
    const std::vector<WriteRow> rows = {
        {"title trimmed", {.title = "  Ship it \n"}, "title", "Ship it"},
        {"details untrimmed", {.details = " d \n"}, "description", " d \n"},
        {"empty type kept", {.itemType = ""}, "itemType", ""},
        {"no product and blank name", {.productNameOverride = "  "}, "productName", absent},
        {"no product and empty name", {}, "productName", absent},
        {"product and blank name", {.productID = "p1", .productNameOverride = " "}, "productName", null},
        {"empty product and blank name",
         {.productID = "", .productNameOverride = " "},
         "productName",
         absent},
        {"name with product", {.productID = "p1", .productNameOverride = " Pro "}, "productName", "Pro"},
        {"name without product", {.productNameOverride = " Pro "}, "productName", "Pro"},
        {"no product id", {}, "productId", null},
        {"empty product id", {.productID = ""}, "productId", null},
        {"blank product id kept", {.productID = " "}, "productId", " "},
        {"blank release", {.releaseVersion = "   "}, "releaseVersion", null},
        {"release trimmed", {.releaseVersion = " 2.1 "}, "releaseVersion", "2.1"},
        {"no release", {}, "releaseVersion", null},
        {"no sort order", {}, "sortOrder", absent},
        {"sort order 0", {.sortOrder = 0}, "sortOrder", QVariant::fromValue<qint64>(0)},
        {"public flag, empty response",
         {.provenance = {.developerResponse = "", .developerResponsePublic = true}},
         "developerResponse",
         null},
        {"public flag without response",
         {.provenance = {.developerResponse = "", .developerResponsePublic = true}},
         "developerResponsePublic",
         false},
        {"response trimmed",
         {.provenance = {.developerResponse = " Thanks\n", .developerResponsePublic = true}},
         "developerResponse",
         "Thanks"},
        {"public response",
         {.provenance = {.developerResponse = "Thanks", .developerResponsePublic = true}},
         "developerResponsePublic",
         true},
        {"no date", {}, "targetDate", null},
        {"date by its UTC day",
         {.targetDate = QDateTime(QDate(2025, 3, 8), QTime(1, 30), QTimeZone(2 * 3600))},
         "targetDate",
         "2025-03-07"},
        {"no linked post", {.linkedPostID = ""}, "linkedPostId", null},
        {"linked post", {.linkedPostID = "post"}, "linkedPostId", "post"},
    };
    for (const WriteRow& row : rows) {
        const QVariantMap fields = row.draft.payload();
        const QVariant written = keyOf(fields, row.key);
        // The failure message prints the written value and its type name, because same() can fail
        // on type alone while the text looks right.
        EXPECT_TRUE(same(written, row.expected))
            << row.name << ": " << row.key << " = " << written.toString().toStdString() << " ("
            << written.typeName() << ")";
        // Ties presence to validity. An `absent` expectation means the key must not exist at all,
        // while the null marker or any other valid value means it must exist.
        EXPECT_EQ(fields.contains(QString::fromLatin1(row.key)), row.expected.isValid()) << row.name;
    }
}

TEST(CVPlannerPayloadTest, WriterKeyCount) {
    // An empty draft writes 15 keys. Setting a product name override and a sort order adds exactly
    // productName and sortOrder, giving 17. These are the two keys WriterRules expects to be left
    // out when unset.
    EXPECT_EQ(CVPlannerDraft{}.payload().size(), 15);
    EXPECT_EQ((CVPlannerDraft{.productNameOverride = "Pro", .sortOrder = 4}).payload().size(), 17);
    // The null marker survives the trip to JSON and back.
    const QJsonObject json = QJsonObject::fromVariantMap(CVPlannerDraft{}.payload());
    EXPECT_TRUE(json.value("productId").isNull());
    // Reading the JSON back must give a value that isNullMarker accepts, not just any invalid or
    // empty QVariant.
    EXPECT_TRUE(CVPlannerDraft::isNullMarker(json.toVariantMap().value("productId")));
}

TEST(CVPlannerPayloadTest, ReadingAnEmptyDictionaryGivesEveryDefault) {
    // Reading an empty map takes id, tasks and provenance from the arguments and fills every coded
    // field with its default: feature, open, private, do_not_touch and internal.
    const QList<CVPlannerTask> tasks = {{"t", "Task", false, 0, true}};
    const CVPlannerProvenance given{
        .sourceChannel = "web", .developerResponse = "old", .developerResponsePublic = true};
    const CVPlannerDraft read = CVPlannerDraft::fromPayload({}, QString("X"), tasks, given);
    // The payload's developer-response keys override the provenance passed in. With neither key
    // present, the response is cleared and the public flag becomes false instead of being kept
    // from `given`.
    CVPlannerProvenance expectedProvenance = given;
    expectedProvenance.developerResponse.reset();
    expectedProvenance.developerResponsePublic = false;
    const CVPlannerDraft expected{.id = "X",
                                  .itemType = "feature",
                                  .status = "open",
                                  .visibility = "private",
                                  .aiWorkStatus = "do_not_touch",
                                  .origin = "internal",
                                  .provenance = expectedProvenance,
                                  .tasks = tasks};
    EXPECT_EQ(read, expected);
}

// One reader case: the payload map to read and a predicate on the resulting draft, so each row
// checks only the field it is about.
struct ReadRow {
    const char* name;
    QVariantMap fields;
    std::function<bool(const CVPlannerDraft&)> check;
};

TEST(CVPlannerPayloadTest, ReaderRules) {
    // Builds a predicate that compares the draft's optional sort order with the expected one,
    // which keeps the long run of sortOrder rows short.
    const auto sortOrderIs = [](std::optional<qint64> expected) {
        return [expected](const CVPlannerDraft& d) { return d.sortOrder == expected; };
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A coded field takes a string only when the value is a string, so a number given as status
    // falls back to open. Texts such as the title stay untrimmed. An empty product id reads as
    // none, while a blank one is kept. Only a real boolean sets the public flag. Sort order
    // accepts integers and doubles and cuts fractions toward zero, so 3.7 reads 3 and -3.7 reads
    // -3. Text, booleans, null, NaN, infinity and anything outside qint64 read as none. -2^63 fits
    // exactly, while 2^63 is one past the maximum.
    const std::vector<ReadRow> rows = {
        {"null type is the default", {{"itemType", null}}, [](auto& d) { return d.itemType == "feature"; }},
        {"empty type stays empty", {{"itemType", ""}}, [](auto& d) { return d.itemType == ""; }},
        {"number as status is the default", {{"status", 3}}, [](auto& d) { return d.status == "open"; }},
        {"legacy ai status unchanged",
         {{"aiWorkStatus", "needs_context"}},
         [](auto& d) { return d.aiWorkStatus == "needs_context"; }},
        {"untrimmed title", {{"title", " a "}}, [](auto& d) { return d.title == " a "; }},
        {"empty product id is absent", {{"productId", ""}}, [](auto& d) { return !d.productID; }},
        {"blank product id kept", {{"productId", " "}}, [](auto& d) { return d.productID == " "; }},
        {"null product name is empty",
         {{"productName", null}},
         [](auto& d) { return d.productNameOverride.isEmpty(); }},
        {"release", {{"releaseVersion", "2.0"}}, [](auto& d) { return d.releaseVersion == "2.0"; }},
        {"post", {{"linkedPostId", "p"}}, [](auto& d) { return d.linkedPostID == "p"; }},
        {"text public flag is false",
         {{"developerResponse", "x"}, {"developerResponsePublic", "true"}},
         [](auto& d) {
             return !d.provenance.developerResponsePublic && d.provenance.developerResponse == "x";
         }},
        {"date", {{"targetDate", "2025-01-31"}}, [](auto& d) { return d.targetDate == utc(2025, 1, 31); }},
        {"invalid date is absent", {{"targetDate", "2025-13-01"}}, [](auto& d) { return !d.targetDate; }},
        {"sort order integer", {{"sortOrder", 42}}, sortOrderIs(42)},
        {"sort order 64-bit",
         {{"sortOrder", QVariant::fromValue<qint64>(-(qint64(1) << 62))}},
         sortOrderIs(-(qint64(1) << 62))},
        {"sort order fraction cut", {{"sortOrder", 3.7}}, sortOrderIs(3)},
        {"sort order negative fraction cut", {{"sortOrder", -3.7}}, sortOrderIs(-3)},
        {"sort order text", {{"sortOrder", "3"}}, sortOrderIs(std::nullopt)},
        {"sort order boolean", {{"sortOrder", true}}, sortOrderIs(std::nullopt)},
        {"sort order null", {{"sortOrder", null}}, sortOrderIs(std::nullopt)},
        {"sort order too large", {{"sortOrder", 1e19}}, sortOrderIs(std::nullopt)},
        {"sort order 2^63", {{"sortOrder", 9223372036854775808.0}}, sortOrderIs(std::nullopt)},
        {"sort order -2^63 fits",
         {{"sortOrder", -9223372036854775808.0}},
         sortOrderIs(std::numeric_limits<qint64>::min())},
        {"sort order infinite", {{"sortOrder", inf}}, sortOrderIs(std::nullopt)},
        {"sort order NaN", {{"sortOrder", std::nan("")}}, sortOrderIs(std::nullopt)},
        {"sort order unsigned too large",
         {{"sortOrder", QVariant::fromValue<quint64>(std::numeric_limits<quint64>::max())}},
         sortOrderIs(std::nullopt)},
        {"sort order unsigned", {{"sortOrder", QVariant::fromValue<quint64>(7)}}, sortOrderIs(7)},
    };
    for (const ReadRow& row : rows) {
        // Rows pass no id, tasks or provenance, so any difference in the result comes from the
        // fields map alone.
        EXPECT_TRUE(row.check(CVPlannerDraft::fromPayload(row.fields, std::nullopt, {}, {}))) << row.name;
    }
}

// Numbers, booleans and null as they come from parsing JSON text and calling toVariantMap must be
// accepted like hand-built QVariants. A JSON null date reads as no date.
TEST(CVPlannerPayloadTest, ReaderTakesJSONNumbers) {
    const QVariantMap fields =
        QJsonDocument::fromJson(
            R"({"sortOrder": 12, "developerResponsePublic": true, "developerResponse": "y",
                                     "targetDate": null})")
            .object()
            .toVariantMap();
    const CVPlannerDraft read = CVPlannerDraft::fromPayload(fields, std::nullopt, {}, {});
    EXPECT_EQ(read.sortOrder, 12);
    EXPECT_TRUE(read.provenance.developerResponsePublic);
    EXPECT_FALSE(read.targetDate);
}

// Writing and reading back gives the draft with the writer's normalisations applied.
struct RoundTripRow {
    const char* name;
    CVPlannerDraft draft;
    // The draft that reading the written payload must give back, with the writer's trimming and
    // omissions already applied.
    CVPlannerDraft expected;
};

TEST(CVPlannerPayloadTest, RoundTrip) {
    // The provenance handed to the reader. with() copies its source channel, vote count and
    // creation time into both sides, so only payload-carried fields can differ.
    const QList<CVPlannerTask> tasks = {{"t", "Task", true, 0, true}};
    const CVPlannerProvenance provenance{
        .sourceChannel = "web", .voteCount = 2, .createdAt = utc(2024, 5, 1)};
    // with() also gives each row's draft a shared id and task list, because fromPayload receives
    // those as arguments rather than from the payload.
    const auto with = [&](CVPlannerDraft d) {
        d.id = "item";
        d.tasks = tasks;
        d.provenance.sourceChannel = provenance.sourceChannel;
        d.provenance.voteCount = provenance.voteCount;
        d.provenance.createdAt = provenance.createdAt;
        return d;
    };
    // Every payload-carried field is set to a value the writer keeps as it is, so this draft must
    // come back equal to itself.
    const CVPlannerDraft full{.title = "Dark mode",
                              .details = "Details\n",
                              .notes = " internal ",
                              .itemType = "bugfix",
                              .status = "planned",
                              .visibility = "public",
                              .productID = "p",
                              .productNameOverride = "Notes",
                              .releaseVersion = "2.4",
                              .targetDate = utc(2025, 3, 7),
                              .sortOrder = 5,
                              .aiWorkStatus = "ready",
                              .aiWorkContext = "ctx",
                              .linkedPostID = "post",
                              .origin = "user",
                              .provenance = {.developerResponse = "Soon", .developerResponsePublic = true}};
    // An empty release version and a blank response read back as absent. A public flag without a
    // response reads back false. 23:59 UTC on 7 March comes back as midnight of that UTC day.
    const std::vector<RoundTripRow> rows = {
        {"full draft unchanged", with(full), with(full)},
        {"trimmed texts",
         with({.title = " T ", .releaseVersion = " 1.0 ", .provenance = {.developerResponse = " R "}}),
         with({.title = "T", .releaseVersion = "1.0", .provenance = {.developerResponse = "R"}})},
        {"empty release and response turn absent",
         with({.releaseVersion = "", .provenance = {.developerResponse = "  "}}), with({})},
        {"blank product id kept", with({.productID = " "}), with({.productID = " "})},
        {"public flag without response", with({.provenance = {.developerResponsePublic = true}}), with({})},
        {"date moved to its UTC day start", with({.targetDate = utc(2025, 3, 7, 23, 59)}),
         with({.targetDate = utc(2025, 3, 7)})},
    };
    for (const RoundTripRow& row : rows) {
        CVPlannerDraft draft = row.draft;
        CVPlannerDraft expected = row.expected;
        // Empty coded fields read back as empty; give the plain rows the reader's defaults on both sides.
        for (CVPlannerDraft* d : {&draft, &expected}) {
            // Only itemType and status are tested, so a row that set just one of them would not
            // receive the defaults.
            if (d->itemType.isEmpty() && d->status.isEmpty()) {
                d->itemType = "feature";
                d->status = "open";
                d->visibility = "private";
                d->aiWorkStatus = "do_not_touch";
                d->origin = "internal";
            }
        }
        const CVPlannerDraft read =
            CVPlannerDraft::fromPayload(draft.payload(), draft.id, draft.tasks, provenance);
        EXPECT_EQ(read, expected) << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
