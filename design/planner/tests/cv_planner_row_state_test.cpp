/*
 * Checks the planner row's accessibility text and the QObject row state that decides which lines a
 * row shows. The free function joins the row's parts. CVPlannerRowState exposes properties that
 * emit changed on each set and derives both the shown lines and the same accessibility text from
 * them.
 */
#include "corvanedesign/cv_planner_row_state.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace corvanedesign {
namespace {

struct LabelRow {
    const char* name;
    CVStatus::Value status;
    QString title;
    std::optional<QString> appName;
    std::optional<QString> version;
    std::optional<QString> typeLabel;
    QString expected;
};

TEST(CVPlannerRowStateTest, AccessibilityText) {
    // Parts join with a comma and a space, in the order status label, title, app, version and
    // type. An absent or empty part is left out, but a blank one is kept: a single-space title
    // gives Idle, a comma, a space, then that space.
    const std::vector<LabelRow> rows = {
        {"every part", CVStatus::Working, "Dark mode", "Notes", "2.4", "Feature",
         "Working, Dark mode, Notes, 2.4, Feature"},
        {"no app", CVStatus::Blocked, "Crash", std::nullopt, "1.0", "Bug Fix",
         "Blocked, Crash, 1.0, Bug Fix"},
        {"empty app", CVStatus::Idle, "Crash", "", "1.0", "Bug Fix", "Idle, Crash, 1.0, Bug Fix"},
        {"ends with the app", CVStatus::NeedsYou, "Ask", "Notes", "", std::nullopt, "Needs you, Ask, Notes"},
        {"empty title left out", CVStatus::Idle, "", "Notes", std::nullopt, "Idea", "Idle, Notes, Idea"},
        {"blank parts kept", CVStatus::Idle, " ", std::nullopt, std::nullopt, std::nullopt, "Idle,  "},
    };
    for (const LabelRow& row : rows) {
        EXPECT_EQ(plannerRowAccessibilityText(row.status, row.title, row.appName, row.version, row.typeLabel),
                  row.expected)
            << row.name;
    }
}

TEST(CVPlannerRowStateTest, ShownLinesFollowTheTexts) {
    CVPlannerRowState state;
    int changed = 0;
    // Counts changed emissions. Each of the five property sets below must emit exactly once.
    QObject::connect(&state, &CVPlannerRowState::changed, [&] { ++changed; });
    EXPECT_FALSE(state.showsAppLine());
    EXPECT_FALSE(state.showsVersion());
    EXPECT_FALSE(state.showsTypeLabel());
    // Properties are set by name through the meta-object, so this also checks that they are
    // registered under these names.
    state.setProperty("status", QVariant::fromValue(CVStatus::Working));
    state.setProperty("title", "Dark mode");
    state.setProperty("appName", "Notes");
    state.setProperty("version", "2.4");
    state.setProperty("typeLabel", "Feature");
    EXPECT_EQ(changed, 5);
    EXPECT_TRUE(state.showsAppLine());
    EXPECT_TRUE(state.showsVersion());
    EXPECT_TRUE(state.showsTypeLabel());
    EXPECT_EQ(state.accessibilityText(), "Working, Dark mode, Notes, 2.4, Feature");
    state.setProperty("appName", " ");
    EXPECT_TRUE(state.showsAppLine()) << "not trimmed";
    state.setProperty("version", "");
    // An empty version hides the version line, while a blank app name above still showed the app
    // line.
    EXPECT_FALSE(state.showsVersion());
}

}  // namespace
}  // namespace corvanedesign
