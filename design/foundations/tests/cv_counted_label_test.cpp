/*
 * Tests the countedlabel helpers and their QML-facing CVCountedLabel wrappers, which choose
 * singular or plural wording from a count.
 */
#include <gtest/gtest.h>

#include "corvanedesign/cv_counted_label.h"

namespace corvanedesign {
namespace {

// Only 1 and -1 take the singular; without a given plural an "s" is appended, and the count is
// printed with no digit grouping.
TEST(CVCountedLabelTest, Phrases) {
    const struct {
        const char* name;
        QString singular;
        std::optional<QString> plural;
        std::int64_t count;
        QString expected;
    } rows[] = {
        {"minus one", "app", std::nullopt, -1, "-1 app"},
        {"zero", "app", std::nullopt, 0, "0 apps"},
        {"one", "app", std::nullopt, 1, "1 app"},
        {"two", "app", std::nullopt, 2, "2 apps"},
        {"no grouping", "app", std::nullopt, 12000, "12000 apps"},
        {"given plural", "person", "people", 2, "2 people"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(countedlabel::phrase(row.singular, row.plural, row.count), row.expected) << row.name;
    }
}

TEST(CVCountedLabelTest, NounsAndVerbs) {
    EXPECT_EQ(countedlabel::noun("app", std::nullopt, std::nullopt), "apps");
    EXPECT_EQ(countedlabel::noun("app", std::nullopt, 1), "app");
    EXPECT_EQ(countedlabel::noun("person", "people", std::nullopt), "people");
    // verb takes the singular form for 1 and -1 and the plural form otherwise, including when no
    // count is given.
    EXPECT_EQ(countedlabel::verb("needs", "need", 1), "needs");
    EXPECT_EQ(countedlabel::verb("needs", "need", -1), "needs");
    EXPECT_EQ(countedlabel::verb("needs", "need", 3), "need");
    EXPECT_EQ(countedlabel::verb("needs", "need", std::nullopt), "need");
    const CVCountedLabel label;
    // An empty QVariant from QML counts as an absent plural or count.
    EXPECT_EQ(label.noun("app", QVariant(), QVariant(1)), "app") << "QML undefined plural";
    EXPECT_EQ(label.noun("app", QVariant(), QVariant()), "apps") << "QML undefined count";
    EXPECT_EQ(label.phrase("person", QString("people"), 1), "1 person");
}

}  // namespace
}  // namespace corvanedesign
