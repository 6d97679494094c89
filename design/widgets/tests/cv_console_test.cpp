/*
 * Tests the pure helpers behind the console and wins views: line splitting and display text, the
 * height cap for a line count, the streak texts, and a win row's accessibility label. Each test is
 * a table of inputs and expected outputs checked row by row.
 */
#include "corvanedesign/cv_console.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <limits>

#include "corvanedesign/cv_wins.h"

namespace corvanedesign {
namespace {

TEST(CVConsoleLayoutTest, SplitTable) {
    struct Row {
        const char* name;
        QString text;
        QStringList expected;
    };
    // splitLines treats each break character on its own, so CR followed by LF gives an empty line
    // between them, and a final break leaves a trailing empty line. The six characters between the
    // digits in the mixed row each split, giving seven lines.
    const std::vector<Row> rows{
        {"one line", "abc", {"abc"}},
        {"empty text is one empty line", "", {""}},
        {"final line feed", "a\nb\n", {"a", "b", ""}},
        {"CRLF gives an empty line", "a\r\nb", {"a", "", "b"}},
        {"two line feeds", "a\n\nb", {"a", "", "b"}},
        {"every break character",
         QString::fromUtf16(u"1\u000B2\u000C3\r4\u00855\u20286\u20297"),
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"nothing trimmed or expanded", " \ta ", {" \ta "}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVConsoleLayout::splitLines(row.text), row.expected) << row.name;
    }
    // An empty line is displayed as a single space, and other text is displayed unchanged.
    EXPECT_EQ(CVConsoleLayout::displayText(""), " ");
    EXPECT_EQ(CVConsoleLayout::displayText("x"), "x");
}

TEST(CVConsoleLayoutTest, MaximumHeightTable) {
    struct Row {
        const char* name;
        std::optional<long long> cap;
        std::optional<double> expected;
    };
    // The height is the line count times 20 plus 24 for the insets, so 3 lines give 3 × 20 + 24 =
    // 84. Negative counts act as zero and no cap gives no height. The largest long long is
    // computed in double, so it gives a large finite height instead of overflowing.
    const std::vector<Row> rows{
        {"no cap", std::nullopt, std::nullopt},
        {"three lines", 3, 84},
        {"zero lines: the insets alone", 0, 24},
        {"negative counts as zero", -5, 24},
        {"largest integer does not overflow", std::numeric_limits<long long>::max(),
         static_cast<double>(std::numeric_limits<long long>::max()) * 20 + 24},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVConsoleLayout::maximumHeight(row.cap), row.expected) << row.name;
    }
}

TEST(CVWinsTest, StreakTable) {
    struct Row {
        const char* name;
        long long weeks;
        const char* detail;  // nullptr: absent
        bool hidden;
        const char* text;  // nullptr: none
        QString label;
    };
    // Fewer than two weeks hides the streak, giving no text and an empty label even when there is
    // a detail. From two weeks the text is "N weeks in a row", and the label appends the detail
    // after a comma only when the detail is non-empty.
    const std::vector<Row> rows{
        {"one week", 1, nullptr, true, nullptr, ""},
        {"zero", 0, "Best 9", true, nullptr, ""},
        {"negative", -3, nullptr, true, nullptr, ""},
        {"two", 2, nullptr, false, "2 weeks in a row", "2 weeks in a row"},
        {"fifty-two", 52, nullptr, false, "52 weeks in a row", "52 weeks in a row"},
        {"with detail", 4, "Best 9", false, "4 weeks in a row", "4 weeks in a row, Best 9"},
        {"empty detail", 4, "", false, "4 weeks in a row", "4 weeks in a row"},
    };
    for (const Row& row : rows) {
        CVStreak streak;
        streak.weeks = row.weeks;
        if (row.detail != nullptr) {
            streak.detail = QString::fromUtf8(row.detail);
        }
        EXPECT_EQ(streak.isHidden(), row.hidden) << row.name;
        EXPECT_EQ(streak.streakText().value_or("<none>"), row.text != nullptr ? row.text : "<none>")
            << row.name;
        EXPECT_EQ(streak.accessibilityLabel(), row.label) << row.name;
    }
}

TEST(CVWinsTest, WinRowLabelTable) {
    struct Row {
        const char* name;
        std::optional<QString> detail;
        std::optional<QString> date;
        QString expected;
    };
    // The label joins the title, detail and date with commas, skipping any that are absent or
    // empty.
    const std::vector<Row> rows{
        {"date without detail", std::nullopt, QStringLiteral("Mar 3"), "First release, Mar 3"},
        {"empty date", std::nullopt, QString(), "First release"},
        {"everything", QStringLiteral("v1.0 shipped"), QStringLiteral("Mar 3"),
         "First release, v1.0 shipped, Mar 3"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVWinRowText::accessibilityLabel("First release", row.detail, row.date), row.expected)
            << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
