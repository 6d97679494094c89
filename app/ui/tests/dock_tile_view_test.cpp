/*
 * Renders the dock tile over a transparent 128-pixel icon and samples pixels on the progress bar's
 * middle row. This checks that the accent fill starts at the leading edge and reaches only as far
 * as the fraction says.
 */
#include "tarnelsetupui/dock_tile_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnelsetup::ui {
namespace {

// On a transparent 128 tile the bar's middle row is y = 128 - 10 - 7; the fill starts at x = 16.
TEST(DockTileView, FillGrowsFromTheLeadingEdge) {
    QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    const QColor accent(0, 200, 0);
    struct Row {
        std::string name;
        double fraction;
        int x;
        bool filled;
    };
    const std::vector<Row> rows{
        {"0: the 8-wide minimum", 0.0, 20, true},
        {"0: nothing past it", 0.0, 30, false},
        {"half", 0.5, 60, true},
        {"half, not the far end", 0.5, 100, false},
        {"1: to the track's end less the inset", 1.0, 110, true},
        {"1: not outside the bar", 1.0, 120, false},
    };
    for (const auto& row : rows) {
        const QImage tile = dockTileImage(icon, row.fraction, accent);
        const QColor pixel = tile.pixelColor(row.x, 128 - 17);
        // A pixel counts as filled when it is clearly the green accent, which tolerates blending
        // at the fill's edges.
        EXPECT_EQ(pixel.green() > 150 && pixel.red() < 60, row.filled) << row.name;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
