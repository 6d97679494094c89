// LauncherEntryDockSink: the run's progress where Linux docks show it: the launcher-entry signal
// (launcher_entry.h) with "progress" and "progress-visible", and the progress bar painted into the window
// icon. A clear hides the progress and gives the window its plain icon back. Without a session bus only the
// icon changes. Main thread.
#pragma once

#include <QColor>
#include <QImage>
#include <functional>
#include <memory>

#include "tarnelapp/dock_tile.h"
#include "tarnelplatform/launcher_entry.h"
#include "tarnelsetupui/dock_tile_progress.h"

namespace tarnelplatform {

class LauncherEntryDockSink : public tarnelsetup::ui::DockTileSink {
  public:
    // `setIcon` receives each drawn tile (and `icon` itself after a clear).
    LauncherEntryDockSink(std::shared_ptr<const LauncherEntry> entry, QImage icon, QColor accent,
                          std::function<void(const QImage&)> setIcon);

    void showProgress(double fraction, int percent) override;
    void clearProgress() override;

  private:
    std::shared_ptr<const LauncherEntry> entry_;
    QImage icon_;
    QColor accent_;
    std::function<void(const QImage&)> setIcon_;
};

// The model's dock port: redraws only when the whole percentage changes (DockTileProgress) into the sink.
class LauncherEntryDockTile : public tarnelapp::DockTile {
  public:
    LauncherEntryDockTile(std::shared_ptr<const LauncherEntry> entry, QImage icon, QColor accent,
                          std::function<void(const QImage&)> setIcon)
        : sink_(std::move(entry), std::move(icon), accent, std::move(setIcon)), progress_(sink_) {}
    void updateDockTileProgress(double fraction, bool clear) override {
        progress_.updateDockTileProgress(fraction, clear);
    }

  private:
    LauncherEntryDockSink sink_;
    tarnelsetup::ui::DockTileProgress progress_;
};

}  // namespace tarnelplatform
