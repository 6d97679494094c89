// DockTileView: the run's progress bar drawn over the application's icon, for the window icon that docks and
// task bars show. Measures are those of a 128-point tile, scaled to the icon: the bar area is 14 high, 14 in
// from the sides and 10 up from the bottom; a black track at 55 % opacity and, 2 inside it, the accent fill
// (dockTileFillWidth). Pure; any thread.
#pragma once

#include <QColor>
#include <QImage>

namespace tarnelsetup::ui {

QImage dockTileImage(const QImage& icon, double fraction, const QColor& accent);

}  // namespace tarnelsetup::ui
