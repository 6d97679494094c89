// The run's overall progress on the application's dock icon.
//
// `DockTileProgress` decides when the icon is redrawn: only when the whole percentage changes, so a run
// redraws it at most 101 times, and always after a clear. What a redraw shows is the sink's business
// (production: the launcher-entry signal that docks read, and the progress bar painted over the window icon).
// Main thread only.
#pragma once

#include <optional>

namespace tarnelsetup::ui {

class DockTileSink {
  public:
    virtual ~DockTileSink() = default;
    // Show `fraction` (0 to 1, exact); `percent` is its whole percentage.
    virtual void showProgress(double fraction, int percent) = 0;
    virtual void clearProgress() = 0;
};

class DockTileProgress {
  public:
    explicit DockTileProgress(DockTileSink& sink) : sink_(sink) {}

    // Called after every step change with the overall progress, and with `clear` when a run ends.
    void updateDockTileProgress(double fraction, bool clear);

  private:
    DockTileSink& sink_;
    std::optional<int> lastPercent_;
};

// The fill's width inside a bar area `barWidth` wide: never narrower than 8, the whole track less its 2-point
// inset on each side at 1.
double dockTileFillWidth(double barWidth, double fraction);

}  // namespace tarnelsetup::ui
