/*
 * Tests the flow layout that wraps items into rows, leaving a gap of 24 between items in a row and
 * 12 between rows. rows splits item sizes into rows for a width, sizeThatFits reports the overall
 * size, and placeSubviews turns the rows into frames inside the bounds.
 */
#include "corvanedesign/cv_flow_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace corvanedesign {
namespace {

// Keeps only each row's item indices so whole layouts can be compared as nested lists.
std::vector<std::vector<int>> indicesOf(const std::vector<CVFlowLayout::Row>& rows) {
    std::vector<std::vector<int>> indices;
    for (const auto& row : rows) {
        indices.push_back(row.indices);
    }
    return indices;
}

const std::vector<QSizeF> kThreeTiles{{100, 20}, {100, 20}, {100, 20}};

TEST(CVFlowLayoutTest, RowsAndSize) {
    struct Row {
        const char* name;
        std::vector<QSizeF> sizes;
        std::optional<double> proposedWidth;
        std::vector<std::vector<int>> rows;
        QSizeF size;
    };
    // Three 100-wide tiles fill 100 + 24 + 100 + 24 + 100 = 348, so at 347 the third tile wraps
    // and the height is 20 + 12 + 20 = 52. A row is as tall as its tallest item, and an item wider
    // than the proposal gets its own row. The reported width is the widest row capped at the
    // proposal, as 300 rather than 500 shows.
    const std::vector<Row> rows{
        {"no subviews", {}, 100.0, {}, {0, 0}},
        {"no subviews at width 0", {}, 0.0, {}, {0, 0}},
        {"no subviews unlimited", {}, std::nullopt, {}, {0, 0}},
        {"three fill 348 exactly", kThreeTiles, 348.0, {{0, 1, 2}}, {348, 20}},
        {"third wraps at 347", kThreeTiles, 347.0, {{0, 1}, {2}}, {224, 52}},
        {"wider than the proposal", {{100, 20}, {500, 40}, {100, 20}}, 300.0, {{0}, {1}, {2}}, {300, 104}},
        {"width 0 gives a row each", kThreeTiles, 0.0, {{0}, {1}, {2}}, {0, 84}},
        {"unlimited width is one row", kThreeTiles, std::nullopt, {{0, 1, 2}}, {348, 20}},
        {"row heights 20 and 30", {{100, 20}, {100, 30}}, 150.0, {{0}, {1}}, {100, 62}},
        {"row takes its tallest", {{100, 20}, {100, 30}, {100, 10}}, 230.0, {{0, 1}, {2}}, {224, 52}},
    };
    const CVFlowLayout layout{24, 12};
    for (const Row& row : rows) {
        // rows takes infinity for an unlimited width, while sizeThatFits takes the optional
        // itself.
        const double maxWidth = row.proposedWidth.value_or(std::numeric_limits<double>::infinity());
        EXPECT_EQ(indicesOf(layout.rows(row.sizes, maxWidth)), row.rows) << row.name;
        EXPECT_EQ(layout.sizeThatFits(row.sizes, row.proposedWidth), row.size) << row.name;
    }
}

TEST(CVFlowLayoutTest, RowWidthsAndHeights) {
    const CVFlowLayout layout{24, 12};
    // 100 + 24 + 50 = 174 fits in 200, but adding the third item would reach 298, so that item
    // wraps. The first row is 35 tall, from its taller item.
    const auto rows = layout.rows({{100, 20}, {50, 35}, {100, 20}}, 200);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (CVFlowLayout::Row{{0, 1}, 174, 35}));
    EXPECT_EQ(rows[1], (CVFlowLayout::Row{{2}, 100, 20}));
}

TEST(CVFlowLayoutTest, PlacesAtTheBoundsWidthTopLeftAndFullSize) {
    struct Row {
        const char* name;
        std::vector<QSizeF> sizes;
        QRectF bounds;
        std::vector<QRectF> frames;
    };
    // Frames start at the bounds' top-left corner. Each frame moves right by the previous width
    // plus 24, and each row moves down by the row height plus 12, so the second row in the first
    // case starts at y = 5 + 30 + 12 = 47. The bounds' height is not used and no item is shrunk.
    const std::vector<Row> rows{
        {"wraps at the bounds' width",
         {{100, 20}, {100, 30}, {100, 20}},
         {10, 5, 347, 0},
         {{10, 5, 100, 20}, {134, 5, 100, 30}, {10, 47, 100, 20}}},
        {"one row at 348",
         kThreeTiles,
         {0, 0, 348, 20},
         {{0, 0, 100, 20}, {124, 0, 100, 20}, {248, 0, 100, 20}}},
        {"too wide keeps its ideal width",
         {{500, 40}, {100, 20}},
         {0, 0, 300, 0},
         {{0, 0, 500, 40}, {0, 52, 100, 20}}},
        {"nothing to place", {}, {0, 0, 300, 0}, {}},
    };
    const CVFlowLayout layout{24, 12};
    for (const Row& row : rows) {
        EXPECT_EQ(layout.placeSubviews(row.sizes, row.bounds), row.frames) << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign
