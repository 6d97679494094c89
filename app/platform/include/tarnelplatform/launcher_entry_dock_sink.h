// LauncherEntryDockSink: the run's progress where Linux docks show it: the launcher-entry signal
// (com.canonical.Unity.LauncherEntry.Update for "application://<desktop id>.desktop" with "progress" and
// "progress-visible") on the session bus, and the progress bar painted into the window icon. A clear hides
// the progress and gives the window its plain icon back. Without a session bus only the icon changes. Main
// thread.
#pragma once

#include <QColor>
#include <QDBusConnection>
#include <QImage>
#include <QString>
#include <functional>

#include "tarnelapp/dock_tile.h"
#include "tarnelsetupui/dock_tile_progress.h"

namespace tarnelplatform {

class LauncherEntryDockSink : public tarnelsetup::ui::DockTileSink {
  public:
    // `setIcon` receives each drawn tile (and `icon` itself after a clear).
    LauncherEntryDockSink(QDBusConnection bus, const QString& desktopId, QImage icon, QColor accent,
                          std::function<void(const QImage&)> setIcon);

    void showProgress(double fraction, int percent) override;
    void clearProgress() override;

    QString applicationURI() const { return uri_; }

  private:
    void send(const QVariantMap& properties);

    QDBusConnection bus_;
    QString uri_;
    QImage icon_;
    QColor accent_;
    std::function<void(const QImage&)> setIcon_;
};

// The model's dock port: redraws only when the whole percentage changes (DockTileProgress) into the sink.
class LauncherEntryDockTile : public tarnelapp::DockTile {
  public:
    LauncherEntryDockTile(QDBusConnection bus, const QString& desktopId, QImage icon, QColor accent,
                          std::function<void(const QImage&)> setIcon)
        : sink_(std::move(bus), desktopId, std::move(icon), accent, std::move(setIcon)), progress_(sink_) {}
    void updateDockTileProgress(double fraction, bool clear) override {
        progress_.updateDockTileProgress(fraction, clear);
    }

  private:
    LauncherEntryDockSink sink_;
    tarnelsetup::ui::DockTileProgress progress_;
};

}  // namespace tarnelplatform
