/*
 * Table-driven tests for the choice question's selection rules, its mode encoding and its label
 * texts. StepsTable builds a fresh CVChoiceSelection over options a, b and c for each row, replays
 * a list of Change closures on it, and then compares the picks, the own-answer switch and the
 * own-answer text. AnswersTable reads the derived answers of selections built only by the
 * constructor. The mode test checks the exact raw strings and symbol names, and the text test
 * checks how labels are joined and how a grounding source becomes a sentence.
 */
#include "corvanedesign/cv_choice.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <functional>

namespace corvanedesign {
namespace {

using Change = std::function<void(CVChoiceSelection&)>;

// Each helper returns a closure that captures only a raw pointer or a flag and acts when a row's
// step runs. The pointer is read at that moment, so it must point at storage that lives that long,
// as the string literals in the table do.
Change toggle(const char* id) {
    return [id](CVChoiceSelection& s) { s.toggle(QString::fromLatin1(id)); };
}
Change writeOther(bool on) {
    return [on](CVChoiceSelection& s) { s.setWritingOther(on); };
}
Change type(const char* text) {
    return [text](CVChoiceSelection& s) { s.setOtherText(QString::fromLatin1(text)); };
}

// Each row replays its steps on a fresh selection of the options a, b, c and checks the state after the last.
TEST(CVChoiceSelectionTest, StepsTable) {
    // Fields in order: the row name, the mode, whether an own answer is allowed, and the initial
    // picks and own-answer text given to the constructor. Then come the steps, followed by the
    // expected picks, switch and text.
    struct Row {
        const char* name;
        CVChoiceMode mode;
        bool allowsOther;
        QSet<QString> initial;
        QString initialText;
        std::vector<Change> steps;
        QSet<QString> selected;
        bool writingOther;
        QString otherText;
    };
    const auto single = CVChoiceMode::single;
    const auto multi = CVChoiceMode::multi;
    // In single mode, picking clears the own answer and its text, switching the own answer on
    // clears the pick but keeps typed text, and switching it off empties the text. Constructor
    // picks that are not options are dropped, as z is. A single selection may start with several
    // picks until the first toggle clears them all. In multi mode, picks and the own answer change
    // independently, and without allowsOther the switch stays off while the initial text is kept.
    const std::vector<Row> rows{
        // The single-mode sequence, one transition per row.
        {"pick from nothing", single, true, {}, "", {toggle("a")}, {"a"}, false, ""},
        {"pick again clears", single, true, {"a"}, "", {toggle("a")}, {}, false, ""},
        {"pick another replaces", single, true, {"a"}, "", {toggle("b")}, {"b"}, false, ""},
        {"own answer on clears the pick", single, true, {"a"}, "", {writeOther(true)}, {}, true, ""},
        {"own answer on keeps typed text",
         single,
         true,
         {},
         "",
         {writeOther(true), type("mine"), writeOther(true)},
         {},
         true,
         "mine"},
        {"picking while writing switches it off",
         single,
         true,
         {},
         "",
         {writeOther(true), type("mine"), toggle("c")},
         {"c"},
         false,
         ""},
        {"unpicking from the initialiser's state keeps the own answer",
         single,
         true,
         {"a"},
         "note",
         {toggle("a")},
         {},
         true,
         "note"},
        {"own answer off empties it", single, true, {}, "note", {writeOther(false)}, {}, false, ""},
        {"own answer twice leaves it off and empty",
         single,
         true,
         {},
         "",
         {writeOther(true), type("x"), writeOther(false)},
         {},
         false,
         ""},
        {"several picks from the initialiser stay until toggled",
         single,
         true,
         {"a", "b", "z"},
         "",
         {},
         {"a", "b"},
         false,
         ""},
        {"toggling one of several clears them all",
         single,
         true,
         {"a", "b", "z"},
         "",
         {toggle("a")},
         {},
         false,
         ""},
        {"unknown option changes nothing", single, true, {"a"}, "", {toggle("z")}, {"a"}, false, ""},
        // Multi mode: picks and own answer move independently.
        {"multi adds", multi, true, {"a"}, "", {toggle("b")}, {"a", "b"}, false, ""},
        {"multi removes one", multi, true, {"a", "b"}, "", {toggle("a")}, {"b"}, false, ""},
        {"multi keeps the own answer",
         multi,
         true,
         {},
         "",
         {writeOther(true), type("x"), toggle("a")},
         {"a"},
         true,
         "x"},
        {"multi own answer keeps the picks", multi, true, {"a"}, "", {writeOther(true)}, {"a"}, true, ""},
        {"multi unknown option", multi, true, {}, "", {toggle("z")}, {}, false, ""},
        // No own answer allowed.
        {"own answer cannot switch on", single, false, {}, " note ", {writeOther(true)}, {}, false, " note "},
    };
    for (const Row& row : rows) {
        // A new selection per row keeps one row's steps from affecting the next.
        CVChoiceSelection selection("q", row.mode, {"a", "b", "c"}, row.allowsOther, row.initial,
                                    row.initialText);
        for (const Change& step : row.steps) {
            step(selection);
        }
        EXPECT_EQ(selection.selectedIDs(), row.selected) << row.name;
        EXPECT_EQ(selection.isWritingOther(), row.writingOther) << row.name;
        EXPECT_EQ(selection.otherText(), row.otherText) << row.name;
    }
}

// ownAnswer trims the text and is present even when own answers are not allowed, so " note " gives
// "note". Blank text gives no answer and leaves the question unanswered. orderedSelectedIDs walks
// the option list, so picks b and c over options c, a, b come out as c, b, and an option listed
// twice is returned once per listing.
TEST(CVChoiceSelectionTest, AnswersTable) {
    struct Row {
        const char* name;
        CVChoiceSelection selection;
        std::optional<QString> ownAnswer;
        bool answered;
        QStringList ordered;
    };
    const std::vector<Row> rows{
        {"own answer without the right to write one",
         {"q", CVChoiceMode::single, {"a"}, false, {}, " note "},
         QStringLiteral("note"),
         true,
         {}},
        {"blank own answer", {"q", CVChoiceMode::single, {"a"}, true, {}, " \n "}, std::nullopt, false, {}},
        {"picks follow option order",
         {"q", CVChoiceMode::multi, {"c", "a", "b"}, true, {"b", "c"}, ""},
         std::nullopt,
         true,
         {"c", "b"}},
        {"an option listed twice is given twice",
         {"q", CVChoiceMode::multi, {"a", "b", "a"}, true, {"a"}, ""},
         std::nullopt,
         true,
         {"a", "a"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.selection.ownAnswer(), row.ownAnswer) << row.name;
        EXPECT_EQ(row.selection.isAnswered(), row.answered) << row.name;
        EXPECT_EQ(row.selection.orderedSelectedIDs(), row.ordered) << row.name;
    }
    const CVChoiceSelection blankOn("q", CVChoiceMode::single, {"a"}, true, {}, "  ");
    EXPECT_FALSE(blankOn.isWritingOther()) << "a blank own answer starts switched off";
}

// Decoding accepts only the exact lower-case strings, so wrong case, a trailing space, a number or
// a null value each throw CVChoiceModeDecodeError. Single mode has no hint. The symbol is a circle
// for single mode and a square for multi mode, and it is filled with a checkmark when the flag is
// true.
TEST(CVChoiceModeTest, RawValuesAndDecoding) {
    EXPECT_EQ(choiceModeFromRaw("multi"), CVChoiceMode::multi);
    EXPECT_EQ(decodeChoiceMode(QJsonValue("single")), CVChoiceMode::single);
    EXPECT_EQ(encodeChoiceMode(CVChoiceMode::multi), QJsonValue("multi"));
    for (const QJsonValue& bad : {QJsonValue("Single"), QJsonValue("multi "), QJsonValue(1), QJsonValue()}) {
        EXPECT_THROW(decodeChoiceMode(bad), CVChoiceModeDecodeError) << bad.toString().toStdString();
    }
    EXPECT_FALSE(hint(CVChoiceMode::single));
    EXPECT_EQ(hint(CVChoiceMode::multi), QStringLiteral("Choose any that apply"));
    EXPECT_EQ(symbolName(CVChoiceMode::single, true), "checkmark.circle.fill");
    EXPECT_EQ(symbolName(CVChoiceMode::single, false), "circle");
    EXPECT_EQ(symbolName(CVChoiceMode::multi, true), "checkmark.square.fill");
    EXPECT_EQ(symbolName(CVChoiceMode::multi, false), "square");
}

TEST(CVChoiceTextsTest, LabelsAndGroundingTable) {
    struct Row {
        const char* name;
        QString actual;
        QString expected;
    };
    const auto grounding = [](std::optional<QString> source) {
        return groundingLine(source).value_or("<none>");
    };
    // combinedAccessibilityLabel joins its parts with a comma and a space, skipping empty or
    // absent parts but keeping whitespace-only ones. groundingLine trims and lower-cases the
    // source, so " Onboarding Notes " becomes "Suggested from your onboarding notes", and it
    // yields nothing for a blank or absent source.
    const std::vector<Row> rows{
        {"title, empty detail, extra", combinedAccessibilityLabel("A", "", QStringLiteral("C")), "A, C"},
        {"title and detail", combinedAccessibilityLabel("A", "B", std::nullopt), "A, B"},
        {"blanks are kept", combinedAccessibilityLabel(" ", "B", QString()), " , B"},
        {"all empty", combinedAccessibilityLabel("", "", QString()), ""},
        {"grounding", grounding(QStringLiteral(" Onboarding Notes ")),
         "Suggested from your onboarding notes"},
        {"grounding of blanks", grounding(QStringLiteral("  \n")), "<none>"},
        {"no source", grounding(std::nullopt), "<none>"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.actual, row.expected) << row.name;
    }
    // The option's fourth field is the source that its grounding sentence is built from.
    const CVChoiceOption option{"o", "Title", "", QStringLiteral("Notes")};
    EXPECT_EQ(option.grounding(), QStringLiteral("Suggested from your notes"));
}

}  // namespace
}  // namespace corvanedesign
