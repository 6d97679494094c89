/*
 * Tests the app switcher chip model. Swipes and accessibility actions run the previous and next
 * callbacks, which are JavaScript functions that count their calls in a QJSEngine. Further tests
 * check the announcement texts and when a subtitle shows.
 */
#include "corvanedesign/cv_app_switcher_chip_model.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QJSEngine>

#include "corvanedesign/cv_app_switcher_announcement.h"

namespace corvanedesign {
namespace {

// A chip whose actions count their calls in the engine's global object.
struct ChipWithActions {
    // The counters are set to zero before the functions are evaluated, because those functions
    // increment the globals by name; a false flag leaves that action unset.
    explicit ChipWithActions(bool withPrevious = true, bool withNext = true) {
        engine.globalObject().setProperty("previousCalls", 0);
        engine.globalObject().setProperty("nextCalls", 0);
        if (withPrevious) {
            chip.setPrevious(engine.evaluate("(function() { previousCalls += 1; })"));
        }
        if (withNext) {
            chip.setNext(engine.evaluate("(function() { nextCalls += 1; })"));
        }
    }
    int previousCalls() { return engine.globalObject().property("previousCalls").toInt(); }
    int nextCalls() { return engine.globalObject().property("nextCalls").toInt(); }

    // Declared before chip, so members are destroyed in reverse order: the chip, with its JS
    // values, goes before the engine that made them.
    QJSEngine engine;
    CVAppSwitcherChipModel chip;
};

// The rows bear out the swipe rules. The horizontal distance must exceed 44 in either direction
// and must also be larger than the vertical one: 45 against 44.9 passes, 50 against 50 fails.
// Feedback is 1 only when an action actually ran, and not-a-number runs nothing.
TEST(CVAppSwitcherChipModelTest, SwipeTable) {
    struct Row {
        const char* name;
        double dx;
        double dy;
        bool withPrevious;
        bool withNext;
        int previousCalls;
        int nextCalls;
        int feedback;
    };
    const std::vector<Row> rows{
        {"leftward runs next", -60, 10, true, true, 0, 1, 1},
        {"rightward runs previous", 60, 10, true, true, 1, 0, 1},
        {"exactly the threshold", 44, 0, true, true, 0, 0, 0},
        {"exactly the threshold leftward", -44, 0, true, true, 0, 0, 0},
        {"just past the threshold", 45, 44.9, true, true, 1, 0, 1},
        {"diagonal", -50, 50, true, true, 0, 0, 0},
        {"mostly vertical", 200, -300, true, true, 0, 0, 0},
        {"towards an absent action", -60, 0, true, false, 0, 0, 0},
        {"away from an absent action", 60, 0, true, false, 1, 0, 1},
        {"not a number", std::nan(""), 0, true, true, 0, 0, 0},
    };
    // Each row builds its own engine and chip, so counters and feedback never carry over from one
    // row to the next.
    for (const Row& row : rows) {
        ChipWithActions subject(row.withPrevious, row.withNext);
        subject.chip.handleSwipeEnd(row.dx, row.dy);
        EXPECT_EQ(subject.previousCalls(), row.previousCalls) << row.name;
        EXPECT_EQ(subject.nextCalls(), row.nextCalls) << row.name;
        EXPECT_EQ(subject.chip.swipeFeedback(), row.feedback) << row.name;
    }
}

// perform calls stand in for accessibility actions. They run the same callbacks as a swipe but
// leave swipeFeedback at 0, and a missing action is a silent no-op.
TEST(CVAppSwitcherChipModelTest, AccessibilityActionsRunWithoutFeedback) {
    ChipWithActions subject;
    subject.chip.performPrevious();
    subject.chip.performNext();
    subject.chip.performNext();
    EXPECT_EQ(subject.previousCalls(), 1);
    EXPECT_EQ(subject.nextCalls(), 2);
    EXPECT_EQ(subject.chip.swipeFeedback(), 0);

    ChipWithActions withoutNext(true, false);
    withoutNext.chip.performNext();
    EXPECT_EQ(withoutNext.nextCalls(), 0);
    EXPECT_EQ(withoutNext.chip.swipeFeedback(), 0);
}

// The status word is lower-cased after the comma while the title keeps its case, as the MAIL/IDLE
// row shows.
TEST(CVAppSwitcherChipModelTest, TextsTable) {
    namespace Say = CVAppSwitcherAnnouncement;
    struct Row {
        const char* name;
        QString actual;
        QString expected;
    };
    const std::vector<Row> rows{
        {"current app", Say::currentAppLabel("Mail", "Needs you"), "Current app: Mail, needs you"},
        {"with hint", Say::currentAppWithHint("Mail", "Needs you"),
         "Current app: Mail, needs you, double-tap to switch"},
        {"selected", Say::selectedLabel("Mail"), "Mail selected"},
        {"the title keeps its case", Say::currentAppLabel("MAIL", "IDLE"), "Current app: MAIL, idle"},
        {"hint", Say::switchHint(), "Double-tap to switch"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.actual, row.expected) << row.name;
    }
    CVAppSwitcherChipModel chip;
    chip.setTitle("Mail");
    chip.setStatusWord("Needs you");
    EXPECT_EQ(chip.accessibilityLabel(), QStringLiteral("Current app: Mail, needs you"));
    // A chip with no subtitle ever set shows none.
    EXPECT_FALSE(chip.showsSubtitle());
    chip.setSubtitle("");
    EXPECT_FALSE(chip.showsSubtitle()) << "an empty subtitle is no subtitle";
    chip.setSubtitle("Storefront");
    EXPECT_TRUE(chip.showsSubtitle());
}

}  // namespace
}  // namespace corvanedesign
