/*
 * Checks oneLineName against a table of inputs and expected outputs. Every kind of line break
 * becomes a space, and a run of breaks becomes one space. Bidirectional embeddings, overrides,
 * isolates and C0/C1 control characters are removed. Plain names, markup, Hebrew letters with the
 * right-to-left mark, and characters outside the Basic Multilingual Plane are returned unchanged.
 */
#include "tarnelapp/outside_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelapp {
namespace {

TEST(OutsideText, OneLineNameIsPlainAndInert) {
    struct Row {
        std::string name;
        QString input;
        QString expected;
    };
    // The NUL row is built with QString::fromUtf16 and an explicit length of 9 code units. Reading
    // up to a terminator would end the string at the embedded \0 and silently drop the rest of the
    // row's input.
    const std::vector<Row> rows{
        {"plain name kept", QStringLiteral("Harbor Lab"), QStringLiteral("Harbor Lab")},
        {"empty", QString(), QString()},
        {"newline becomes a space", QStringLiteral("Harbor\nLab"), QStringLiteral("Harbor Lab")},
        {"a run of breaks is one space", QStringLiteral("Harbor\r\n\tLab"), QStringLiteral("Harbor Lab")},
        {"Unicode line and paragraph separators", QStringLiteral("A\u2028B\u2029C\u0085D"),
         QStringLiteral("A B C D")},
        {"right-to-left override dropped", QStringLiteral("\u202Ebal robraH"), QStringLiteral("bal robraH")},
        {"embeddings and pop dropped", QStringLiteral("a\u202Ab\u202Bc\u202Cd\u202De"),
         QStringLiteral("abcde")},
        {"isolates dropped", QStringLiteral("a\u2066b\u2067c\u2068d\u2069e"), QStringLiteral("abcde")},
        {"NUL, bell, escape and DEL dropped", QString::fromUtf16(u"a\0b\u0007c\u001Bd\u007Fe", 9),
         QStringLiteral("abcde")},
        {"C1 controls dropped", QStringLiteral("a\u0080b\u009Bc\u009Fd"), QStringLiteral("abcd")},
        {"markup stays text", QStringLiteral("<b>Lab</b>"), QStringLiteral("<b>Lab</b>")},
        {"Hebrew letters and marks kept", QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u200FLab"),
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u200FLab")},
        {"emoji outside the BMP kept", QStringLiteral("Lab \U0001F680"), QStringLiteral("Lab \U0001F680")},
    };
    // EXPECT rather than ASSERT, with the row's name streamed in, so one failing row names itself
    // and the remaining rows still run.
    for (const auto& row : rows) {
        EXPECT_EQ(oneLineName(row.input), row.expected) << row.name;
    }
}

}  // namespace
}  // namespace tarnelapp
