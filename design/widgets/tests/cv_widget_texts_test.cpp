/*
 * Checks the text helpers QML calls and the app switcher sheet model, feeding values shaped as QML
 * passes them, with undefined and null wrapped in QVariant and numbers as doubles. One table pins
 * how a cap becomes a console height, one test pins the spelling and joining of labels, and the
 * model test sets properties by name as QML would, then reads rows back through data() by role.
 */
#include "corvanedesign/cv_widget_texts.h"

#include <gtest/gtest.h>

#include <QJSValue>

#include <cmath>
#include <limits>

#include "corvanedesign/cv_app_switcher_sheet_model.h"
#include "qt_printers.h"

namespace corvanedesign {
namespace {

// Values as QML hands them over: undefined arrives as a QJSValue, numbers as doubles.
TEST(CVWidgetTextsTest, ConsoleHeightFromQmlValuesTable) {
    // Undefined and null mean no cap, so the height is unbounded.
    const double infinity = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        QVariant cap;
        double expected;
    };
    // The expected values follow 20 per unit of cap plus 24, with the cap cut to a whole number: 3
    // gives 84 and 2.9 gives 2, so 64. Zero, negative and NaN give the 24 floor, and 1e300 is
    // clamped to the largest long long before the multiply.
    const std::vector<Row> rows{
        {"undefined", QVariant::fromValue(QJSValue(QJSValue::UndefinedValue)), infinity},
        {"null", QVariant::fromValue(nullptr), infinity},
        {"three", 3.0, 84},
        {"zero", 0, 24},
        {"negative", -2.0, 24},
        {"not a number", std::nan(""), 24},
        {"fraction cut", 2.9, 64},
        {"beyond 64 bits", 1e300, static_cast<double>(std::numeric_limits<long long>::max()) * 20 + 24},
    };
    CVWidgetTexts texts;
    for (const Row& row : rows) {
        EXPECT_EQ(texts.consoleMaximumHeight(row.cap), row.expected) << row.name;
    }
}

TEST(CVWidgetTextsTest, QmlFacingTexts) {
    CVWidgetTexts texts;
    const QVariant undefined = QVariant::fromValue(QJSValue(QJSValue::UndefinedValue));
    EXPECT_EQ(texts.choiceSymbol("multi", true), "checkmark.square.fill");
    // The kind is matched case-sensitively, so "Multi" gets no symbol.
    EXPECT_EQ(texts.choiceSymbol("Multi", true), "");
    // An empty second part and an undefined third leave only the title, with no separator.
    EXPECT_EQ(texts.choiceCardLabel("Ship", "", undefined), "Ship");
    EXPECT_TRUE(texts.isStreakHidden(1));
    EXPECT_EQ(texts.streakLabel(4, "Best 9"), "4 weeks in a row, Best 9");
    // The undefined middle part is dropped, leaving a single comma.
    EXPECT_EQ(texts.winRowLabel("First release", undefined, "Mar 3"), "First release, Mar 3");
}

TEST(CVAppSwitcherSheetModelTest, RolesFollowTheEntries) {
    CVAppSwitcherSheetModel model;
    model.setProperty("apps",
                      QVariantList{QVariantMap{{"id", "m"}, {"name", "Mail"}, {"needsUpdate", true}}});
    model.setProperty("recents", QVariantList{QVariantMap{{"id", "m"}, {"name", "Mail"}}});
    model.setProperty("selection", "m");
    model.setIncludesAllApps(true);
    // One app with all apps included gives five rows: the all-apps row, the recent header, the
    // recent entry, the apps header and the app.
    ASSERT_EQ(model.rowCount(), 5);
    const auto at = [&](int row, CVAppSwitcherSheetModel::Role role) {
        return model.data(model.index(row), role);
    };
    EXPECT_TRUE(at(0, CVAppSwitcherSheetModel::IsAllAppsRole).toBool());
    EXPECT_TRUE(at(1, CVAppSwitcherSheetModel::IsHeaderRole).toBool());
    EXPECT_FALSE(at(1, CVAppSwitcherSheetModel::CountRole).isValid()) << "the recent header has no count";
    // Recent entries get a "recent/" prefix, so the same app can appear twice with distinct ids.
    EXPECT_EQ(at(2, CVAppSwitcherSheetModel::EntryIDRole), QVariant("recent/m"));
    EXPECT_TRUE(at(2, CVAppSwitcherSheetModel::IsSelectedRole).toBool());
    EXPECT_EQ(at(3, CVAppSwitcherSheetModel::CountRole).toInt(), 1);
    EXPECT_EQ(at(3, CVAppSwitcherSheetModel::TitleRole), QVariant("App"));
    EXPECT_EQ(model.updateSummary(), "1 app needs an update");

    // A query matching nothing leaves a single empty-result row.
    model.setQuery("zzz");
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(at(0, CVAppSwitcherSheetModel::IsEmptyResultRole).toBool());
    // A JSON null selection clears it rather than selecting an empty id.
    model.setProperty("selection", QVariant::fromValue(QJSValue(QJSValue::NullValue)));
    EXPECT_FALSE(model.input().selection.has_value());
}

}  // namespace
}  // namespace corvanedesign
