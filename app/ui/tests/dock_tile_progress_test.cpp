/*
 * Tests DockTileProgress against a sink that records each redraw's percent, or -1 for a clear. The
 * tests check that it redraws only when the whole percent changes, that a finished update clears
 * the tile, and how the fill width is derived from tile width and fraction.
 */
#include "tarnelsetupui/dock_tile_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnelsetup::ui {
namespace {

struct RecordingSink : DockTileSink {
    std::vector<int> shown;  // each redraw's percentage; -1 for a clear
    void showProgress(double, int percent) override { shown.push_back(percent); }
    void clearProgress() override { shown.push_back(-1); }
};

TEST(DockTileProgress, RedrawsOncePerWholePercentThenClears) {
    RecordingSink sink;
    DockTileProgress progress(sink);
    // 1001 updates in thousandths must give exactly 101 redraws, one for each percent from 0 to
    // 100.
    for (int step = 0; step <= 1000; ++step) {
        progress.updateDockTileProgress(step / 1000.0, false);
    }
    progress.updateDockTileProgress(1.0, true);
    std::vector<int> expected;
    for (int percent = 0; percent <= 100; ++percent) {
        expected.push_back(percent);
    }
    expected.push_back(-1);
    EXPECT_EQ(sink.shown, expected);
}

TEST(DockTileProgress, HalvesRoundAwayFromZeroAndAClearForgetsTheLastPercent) {
    RecordingSink sink;
    DockTileProgress progress(sink);
    // 0.004 and 0.0049 both round to 0, so the second call draws nothing. 0.125 rounds half away
    // from zero to 13.
    progress.updateDockTileProgress(0.004, false);
    progress.updateDockTileProgress(0.0049, false);
    progress.updateDockTileProgress(0.125, false);
    progress.updateDockTileProgress(0.125, true);
    // The same 13 is drawn again here because the clear before it reset the remembered percent.
    progress.updateDockTileProgress(0.125, false);
    EXPECT_EQ(sink.shown, (std::vector<int>{0, 13, -1, 13}));
}

TEST(DockTileFillWidth, NeverNarrowerThanEightAndInsetAtFull) {
    struct Row {
        double width;
        double fraction;
        double expected;
    };
    // Width 100 at fraction 1 gives 96 and width 36 gives 32, so the inset is 4. Half of 96 is 48.
    // 0.01 would give under 8, so it is raised to 8. A fraction of 2 is capped like 1.
    const Row rows[] = {{100, 0, 8}, {100, 1, 96}, {100, 0.5, 48}, {100, 0.01, 8}, {36, 1, 32}, {100, 2, 96}};
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(dockTileFillWidth(row.width, row.fraction), row.expected)
            << row.width << " at " << row.fraction;
    }
}

}  // namespace
}  // namespace tarnelsetup::ui
