/*
 * Table tests for ChromeRules. They check the step-track label and which of three dots are filled
 * for each current step, including an index past the end and a negative one, and also the selected
 * label and symbol pair.
 */
#include "tarnelsetupui/chrome_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup::ui {
namespace {

TEST(ChromeRules, StepTrackLabelAndFill) {
    struct Row {
        std::string name;
        int current;
        QString label;
        std::vector<bool> filled;
    };
    const std::vector<Row> rows{
        {"name", 0, "Step 1 of 3, Name", {true, false, false}},
        {"network", 1, "Step 2 of 3, Network", {true, true, false}},
        {"drive", 2, "Step 3 of 3, USB drive", {true, true, true}},
        {"out of range", 3, "", {true, true, true}},
        {"negative", -1, "", {false, false, false}},
    };
    // With current at 3, every dot counts as reached even though the label is empty. With -1, none
    // does.
    for (const auto& row : rows) {
        EXPECT_EQ(ChromeRules::stepTrackLabel(row.current), row.label) << row.name;
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(ChromeRules::stepReached(index, row.current), row.filled[index])
                << row.name << " " << index;
        }
    }
}

TEST(ChromeRules, SelectedMark) {
    EXPECT_EQ(ChromeRules::selectedLabel(true), "Selected");
    EXPECT_EQ(ChromeRules::selectedLabel(false), "Not selected");
    EXPECT_EQ(ChromeRules::selectedSymbol(true), "checkmark.circle.fill");
    EXPECT_EQ(ChromeRules::selectedSymbol(false), "circle");
}

}  // namespace
}  // namespace tarnelsetup::ui
