/*
 * Checks how CVMapListModel reacts when setRows receives a new list of maps. If the new list has
 * the same ids in the same order, the model keeps its rows and emits dataChanged only for rows
 * whose values differ. A reordered or shorter list resets the whole model.
 */
#include "corvanedesign/cv_map_list_model.h"

#include <gtest/gtest.h>


namespace corvanedesign {
namespace {

// Builds the smallest row the model needs, an id plus one changing value.
QVariantMap card(const char* id, bool selected) { return {{"id", id}, {"isSelected", selected}}; }

TEST(CVMapListModelTest, SameIdentitiesUpdateInPlaceOthersReset) {
    CVMapListModel model;
    int resets = 0;
    QList<int> changedRows;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex&) { changedRows.append(first.row()); });
    model.setRows({card("a", false), card("b", false)});
    EXPECT_EQ(resets, 1);

    // Only row 1's isSelected flips, so there is one dataChanged for row 1 and the reset count
    // stays at 1.
    model.setRows({card("a", false), card("b", true)});
    EXPECT_EQ(resets, 1) << "a changed value keeps the delegates";
    EXPECT_EQ(changedRows, QList<int>{1});
    // roleNames maps role numbers to names, so key() looks the role number up by its name.
    const int selectedRole = model.roleNames().key("isSelected");
    EXPECT_TRUE(model.data(model.index(1), selectedRole).toBool());

    model.setRows({card("b", true), card("a", false)});
    EXPECT_EQ(resets, 2) << "another order is another list";
    model.setRows({card("b", true)});
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(model.rowCount(), 1);
}

}  // namespace
}  // namespace corvanedesign
