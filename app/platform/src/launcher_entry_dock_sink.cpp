/*
 * Shows preparation progress on the dock twice: as the launcher entry's progress bar and, when an
 * icon setter is given, as the icon redrawn with a bar.
 */
#include "tarnelplatform/launcher_entry_dock_sink.h"

#include "tarnelsetupui/dock_tile_view.h"

namespace tarnelplatform {

LauncherEntryDockSink::LauncherEntryDockSink(std::shared_ptr<const LauncherEntry> entry, QImage icon,
                                             QColor accent, std::function<void(const QImage&)> setIcon)
    : entry_(std::move(entry)), icon_(std::move(icon)), accent_(accent), setIcon_(std::move(setIcon)) {}

void LauncherEntryDockSink::showProgress(double fraction, int) {
    // The second argument is not used; only the fraction is shown.
    entry_->update({{QStringLiteral("progress"), fraction}, {QStringLiteral("progress-visible"), true}});
    // The icon is redrawn from the original each time, so bars do not pile up.
    if (setIcon_) setIcon_(tarnelsetup::ui::dockTileImage(icon_, fraction, accent_));
}

void LauncherEntryDockSink::clearProgress() {
    entry_->update({{QStringLiteral("progress"), 0.0}, {QStringLiteral("progress-visible"), false}});
    // Clearing puts back the icon as it was given.
    if (setIcon_) setIcon_(icon_);
}

}  // namespace tarnelplatform
