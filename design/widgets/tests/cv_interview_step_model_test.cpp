/*
 * Tests the interview step model, which turns a choice question into cards and visibility flags
 * for the view. The model holds a pointer to a CVChoiceSelectionState that owns the selection,
 * sends taps to it and reads its picks back. It also adds identifiers built from a prefix, plus
 * texts for progress, instruction and skip. The last test drives the selection state alone through
 * its setters, reading the selection after each change.
 */
#include "corvanedesign/cv_interview_step_model.h"

#include <gtest/gtest.h>

#include <QJSEngine>

#include "qt_printers.h"

namespace corvanedesign {
namespace {

// Sets up question goal over options a and b. The model also gets a third card, ghost, whose id is
// not one of the selection's options.
struct Step {
    explicit Step(CVChoiceMode mode, bool allowsOther = true) {
        selection.setSelection(CVChoiceSelection("goal", mode, {"a", "b"}, allowsOther));
        model.setSelection(&selection);
        model.setIdentifierPrefix("onboarding.q2");
        // The fourth field is the grounding source, so " Notes " becomes "Suggested from your
        // notes", while an absent source leaves the card's grounding value invalid.
        model.setOptions({{"a", "Ship", "", QStringLiteral(" Notes ")},
                          {"b", "Hire", "More people", std::nullopt},
                          {"ghost", "Not an option", "", std::nullopt}});
    }
    QVariantMap card(int index) const { return model.cards().at(index).toMap(); }

    // Declared before the model, so it is built first and destroyed last, and the model's pointer
    // never outlives it.
    CVChoiceSelectionState selection;
    CVInterviewStepModel model;
};

TEST(CVInterviewStepModelTest, CardsAndIdentifiers) {
    Step step(CVChoiceMode::single);
    // An option card's identifier is the prefix plus a part name and the option id. The own-answer
    // card and field use the question id in place of the option id.
    EXPECT_EQ(step.card(0).value("identifier"), QVariant("onboarding.q2.option.a"));
    EXPECT_EQ(step.card(0).value("grounding"), QVariant("Suggested from your notes"));
    EXPECT_FALSE(step.card(1).value("grounding").isValid());
    EXPECT_EQ(step.model.otherCardIdentifier(), "onboarding.q2.other.goal");
    EXPECT_EQ(step.model.otherFieldIdentifier(), "onboarding.q2.other-text.goal");
    EXPECT_EQ(step.model.progressIdentifier(), "onboarding.q2.progress");
    EXPECT_EQ(step.model.skipIdentifier(), "onboarding.q2.skip");
    EXPECT_EQ(step.model.otherCardTitle(), QString::fromUtf8("Other — say it in your own words"));

    step.model.tapOption("ghost");
    EXPECT_FALSE(step.card(2).value("isSelected").toBool()) << "a card outside the selection's options";
    EXPECT_TRUE(step.selection.selectedIDs().isEmpty());
}

TEST(CVInterviewStepModelTest, TapsTable) {
    struct Row {
        const char* name;
        CVChoiceMode mode;
        std::vector<QString> taps;  // an option id, or "other"
        QStringList selected;
        bool showsField;
    };
    // In single mode, tapping other clears the pick and shows the field, tapping an option while
    // writing hides the field, and tapping other twice switches the field off. In multi mode,
    // picks and the field stay together.
    const std::vector<Row> rows{
        {"option", CVChoiceMode::single, {"a"}, {"a"}, false},
        {"other clears the option in single mode", CVChoiceMode::single, {"a", "other"}, {}, true},
        {"option while writing switches the field off", CVChoiceMode::single, {"other", "b"}, {"b"}, false},
        {"other twice", CVChoiceMode::single, {"other", "other"}, {}, false},
        {"multi keeps both", CVChoiceMode::multi, {"a", "other", "b"}, {"a", "b"}, true},
    };
    for (const Row& row : rows) {
        Step step(row.mode);
        for (const QString& tap : row.taps) {
            if (tap == "other") {
                step.model.tapOther();
            } else {
                step.model.tapOption(tap);
            }
        }
        EXPECT_EQ(step.selection.selectedIDs(), row.selected) << row.name;
        EXPECT_EQ(step.model.showsOtherField(), row.showsField) << row.name;
    }
}

TEST(CVInterviewStepModelTest, VisibilityTable) {
    QJSEngine engine;
    // The engine lives for the whole test so this function value stays usable. Rows only vary
    // whether a skip action is set.
    const QJSValue skip = engine.evaluate("(function() {})");
    struct Row {
        const char* name;
        CVChoiceMode mode;
        bool allowsOther;
        QVariant progress;
        bool allowsSkip;
        bool withSkip;
        bool showsProgress;
        QString instruction;
        bool showsOther;
        bool showsSkip;
    };
    // Progress shows for a non-empty value and hides for an empty string or a null variant. The
    // instruction is the mode's hint, which is empty in single mode. The own-answer card follows
    // allowsOther, and skip shows only when skipping is allowed and an action is set.
    const std::vector<Row> rows{
        {"everything", CVChoiceMode::multi, true, "2 of 5", true, true, true, "Choose any that apply", true,
         true},
        {"empty progress", CVChoiceMode::single, true, "", true, true, false, "", true, true},
        {"absent progress", CVChoiceMode::single, true, QVariant(), true, true, false, "", true, true},
        {"skip allowed without action", CVChoiceMode::single, false, "1", true, false, true, "", false,
         false},
        {"action without permission", CVChoiceMode::single, false, "1", false, true, true, "", false, false},
    };
    for (const Row& row : rows) {
        Step step(row.mode, row.allowsOther);
        step.model.setProgress(row.progress);
        step.model.setAllowsSkip(row.allowsSkip);
        step.model.setSkip(row.withSkip ? skip : QJSValue());
        EXPECT_EQ(step.model.showsProgress(), row.showsProgress) << row.name;
        EXPECT_EQ(step.model.instruction(), row.instruction) << row.name;
        EXPECT_EQ(step.model.showsOtherCard(), row.showsOther) << row.name;
        EXPECT_EQ(step.model.showsSkip(), row.showsSkip) << row.name;
    }
}

TEST(CVInterviewStepModelTest, OwnAnswerHiddenWithoutPermissionEvenWithText) {
    CVChoiceSelectionState selection;
    selection.setSelection(CVChoiceSelection("goal", CVChoiceMode::single, {"a"}, false, {}, "typed"));
    CVInterviewStepModel model;
    model.setSelection(&selection);
    EXPECT_FALSE(model.showsOtherCard());
    EXPECT_FALSE(model.showsOtherField());
}

// Each setter changes one part, and the checks read the selection built from all the parts set so
// far. The picks and the own-answer text therefore carry over as later parts change.
TEST(CVChoiceSelectionStateTest, FixedPartsRebuildTheSelection) {
    CVChoiceSelectionState state;
    state.setOptionIDs({"a", "b"});
    state.setAllowsOther(true);
    state.setMode("multi");
    state.toggle("a");
    state.toggle("b");
    state.setMode("Single");
    EXPECT_EQ(state.mode(), "multi") << "an unknown mode text is ignored";
    state.setOptionIDs({"b", "c"});
    EXPECT_EQ(state.selectedIDs(), QStringList{"b"}) << "picks that are no longer options leave";
    state.setOtherText(" mine ");
    state.setQuestionID("goal");
    EXPECT_TRUE(state.isWritingOther()) << "a non-blank own answer starts switched on";
    EXPECT_EQ(state.selection().ownAnswer(), QStringLiteral("mine"));
}

}  // namespace
}  // namespace corvanedesign
