/*
 * Tests CVPlannerEditorState, the editable copy of a draft that keeps picker values in step with
 * the draft. It checks how a seeded state picks its release choice from the known versions, and
 * how each setter writes to the draft while keeping its own picker value. It also checks which
 * release versions are offered and how positions and short dates are turned into text. Every
 * binding case starts from a freshly seeded state with product "notes", release "2.0" and the
 * fixed now below.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

#include "corvanedesign/cv_planner_editor_state.h"

namespace corvanedesign {
namespace {

// 23:30 UTC on 4 March, late in the day, so that a UTC day start differs clearly from the moment
// itself.
const QDateTime now(QDate(2026, 3, 4), QTime(23, 30), QTimeZone::utc());

// The product's own list has a padded " 1.0 " that must match the known "1.0" once trimmed.
CVPlannerEditorOptions knownVersions() {
    CVPlannerEditorOptions options;
    options.knownReleaseVersions = {"1.0", "2.0"};
    options.products = {{"notes", "Notes", std::nullopt, {"3.0", " 1.0 "}}};
    return options;
}

struct SeedRow {
    const char* name;
    std::optional<QString> release;
    CVPlannerReleaseChoice choice;
    QString customRelease;
};

// Only an exact match in the known versions list picks that version. A padded text or one found
// only in the product's list becomes Custom, with the raw text copied into the custom field. An
// absent or empty release means no release. Seeding never changes the draft's release text.
TEST(CVPlannerEditorStateTest, ReleaseChoiceSeeding) {
    const std::vector<SeedRow> rows = {
        {"absent", std::nullopt, CVPlannerReleaseChoice::none(), ""},
        {"empty", QString(""), CVPlannerReleaseChoice::none(), ""},
        {"known", QString("2.0"), CVPlannerReleaseChoice::of("2.0"), ""},
        {"known with blanks", QString(" 2.0 "), CVPlannerReleaseChoice::custom(), " 2.0 "},
        {"product's only", QString("3.0"), CVPlannerReleaseChoice::custom(), "3.0"},
        {"custom", QString("beta"), CVPlannerReleaseChoice::custom(), "beta"},
    };
    for (const SeedRow& row : rows) {
        CVPlannerDraft draft;
        draft.productID = "notes";
        draft.releaseVersion = row.release;
        const auto state = CVPlannerEditorState::seeded(draft, knownVersions(), now);
        EXPECT_EQ(state.releaseChoice, row.choice) << row.name;
        EXPECT_EQ(state.customRelease, row.customRelease) << row.name;
        EXPECT_EQ(state.draft.releaseVersion, row.release) << row.name;
    }
}

struct BindingRow {
    const char* name;
    std::function<void(CVPlannerEditorState&)> change;
    std::function<void(const CVPlannerEditorState&)> check;
};

// 08:00 in Tokyo (UTC+9) is 23:00 UTC on 5 May, so the stored day is 5 May in UTC and not the
// local 6 May.
TEST(CVPlannerEditorStateTest, Bindings) {
    const QDateTime noonInTokyo(QDate(2026, 5, 6), QTime(8, 0), QTimeZone("Asia/Tokyo"));
    const QDateTime mayFifthUTC(QDate(2026, 5, 5), QTime(0, 0), QTimeZone::utc());
    const std::vector<BindingRow> rows = {
        {"custom release trimmed",
         [](auto& s) {
             s.setReleaseChoice(CVPlannerReleaseChoice::custom());
             s.setCustomRelease("  4.1\n");
         },
         [](const auto& s) { EXPECT_EQ(s.draft.releaseVersion, QString("4.1")); }},
        {"custom blank is absent",
         [](auto& s) {
             // Setting the text before choosing Custom still counts; blank custom text stores no
             // release at all.
             s.setCustomRelease("  ");
             s.setReleaseChoice(CVPlannerReleaseChoice::custom());
         },
         [](const auto& s) { EXPECT_EQ(s.draft.releaseVersion, std::nullopt); }},
        {"none keeps the custom text",
         [](auto& s) {
             s.setReleaseChoice(CVPlannerReleaseChoice::custom());
             s.setCustomRelease("5.0");
             s.setReleaseChoice(CVPlannerReleaseChoice::none());
         },
         [](const auto& s) {
             EXPECT_EQ(s.draft.releaseVersion, std::nullopt);
             EXPECT_EQ(s.customRelease, "5.0");
         }},
        {"custom field writes whatever the choice",
         [](auto& s) {
             // Typing in the custom field writes the release even while a listed version stays
             // chosen.
             s.setReleaseChoice(CVPlannerReleaseChoice::of("1.0"));
             s.setCustomRelease("6.0");
         },
         [](const auto& s) {
             EXPECT_EQ(s.draft.releaseVersion, QString("6.0"));
             EXPECT_EQ(s.releaseChoice, CVPlannerReleaseChoice::of("1.0"));
         }},
        {"product leaves the release", [](auto& s) { s.setProductID(std::nullopt); },
         [](const auto& s) {
             EXPECT_EQ(s.draft.productID, std::nullopt);
             EXPECT_EQ(s.draft.releaseVersion, QString("2.0"));
         }},
        {"toggle off stores the picker's UTC day", [](auto& s) { s.setNoTargetDate(false); },
         [](const auto& s) {
             EXPECT_TRUE(s.hasTargetDate);
             EXPECT_EQ(s.draft.targetDate, QDateTime(QDate(2026, 3, 4), QTime(0, 0), QTimeZone::utc()));
         }},
        {"toggle on clears the draft, keeps the picker",
         [](auto& s) {
             s.setNoTargetDate(false);
             s.setNoTargetDate(true);
         },
         [](const auto& s) {
             EXPECT_EQ(s.draft.targetDate, std::nullopt);
             EXPECT_EQ(s.targetDate, now);
         }},
        {"picker stores its UTC day start", [&](auto& s) { s.setTargetDate(noonInTokyo); },
         [&](const auto& s) {
             EXPECT_EQ(s.draft.targetDate, mayFifthUTC);
             EXPECT_EQ(s.targetDate, noonInTokyo);
         }},
        {"blank response switches public off",
         [](auto& s) {
             s.setDeveloperResponse("Thanks");
             s.setDeveloperResponsePublic(true);
             s.setDeveloperResponse(" \n");
         },
         [](const auto& s) {
             EXPECT_FALSE(s.draft.provenance.developerResponsePublic);
             EXPECT_EQ(s.draft.provenance.developerResponse, QString(" \n"));
         }},
        {"empty response is absent", [](auto& s) { s.setDeveloperResponse(""); },
         [](const auto& s) { EXPECT_EQ(s.draft.provenance.developerResponse, std::nullopt); }},
        {"public needs a response", [](auto& s) { s.setDeveloperResponsePublic(true); },
         [](const auto& s) { EXPECT_FALSE(s.developerResponsePublic()); }},
        {"public with a response",
         [](auto& s) {
             s.setDeveloperResponse(" Thanks ");
             s.setDeveloperResponsePublic(true);
         },
         [](const auto& s) { EXPECT_TRUE(s.developerResponsePublic()); }},
    };
    for (const BindingRow& row : rows) {
        SCOPED_TRACE(row.name);
        CVPlannerDraft draft;
        draft.productID = "notes";
        draft.releaseVersion = "2.0";
        auto state = CVPlannerEditorState::seeded(draft, knownVersions(), now);
        EXPECT_FALSE(state.hasTargetDate);
        row.change(state);
        row.check(state);
    }
}

// The product's trimmed versions come first, then the known versions, and each text appears once.
// So the padded " 1.0 " merges with "1.0", and the draft's " 2.0" adds nothing new. Without a
// product only the known versions remain.
TEST(CVPlannerEditorStateTest, ReleaseVersionOptionsHoldEachTextOnce) {
    CVPlannerDraft draft;
    draft.productID = "notes";
    draft.releaseVersion = " 2.0";
    auto state = CVPlannerEditorState::seeded(draft, knownVersions(), now);
    EXPECT_EQ(state.releaseVersionOptions(knownVersions()), QStringList({"3.0", "1.0", "2.0"}));
    state.setProductID(std::nullopt);
    EXPECT_EQ(state.releaseVersionOptions(knownVersions()), QStringList({"1.0", "2.0"}));
}

struct PositionRow {
    const char* name;
    std::optional<CVPlannerPosition> position;
    std::optional<qint64> sortOrder;
    QString text;
};

// A position wins over a sort order, a sort order alone is shown as its number, and with neither
// the text is "Automatic". The accessibility label always adds "Position " in front.
TEST(CVPlannerEditorStateTest, PositionTexts) {
    const std::vector<PositionRow> rows = {
        {"position", CVPlannerPosition{3, 12}, 7, "3 of 12"},
        {"sort order", std::nullopt, 12345, "12345"},
        {"neither", std::nullopt, std::nullopt, "Automatic"},
    };
    for (const PositionRow& row : rows) {
        EXPECT_EQ(plannerPositionText(row.position, row.sortOrder), row.text) << row.name;
        EXPECT_EQ(plannerPositionAccessibilityLabel(row.position, row.sortOrder), "Position " + row.text)
            << row.name;
    }
}

TEST(CVPlannerEditorStateTest, ShortDateHasDayAbbreviatedMonthAndYear) {
    // The text is of the local day, so the moment is made in local time: noon UTC is the 17th at UTC+14.
    const QDateTime date(QDate(2026, 12, 16), QTime(12, 0));
    EXPECT_EQ(plannerShortDateText(date, QLocale(QLocale::English, QLocale::UnitedStates)), "Dec 16, 2026");
    EXPECT_EQ(plannerShortDateText(date, QLocale(QLocale::English, QLocale::UnitedKingdom)), "16 Dec 2026");
}

}  // namespace
}  // namespace corvanedesign
