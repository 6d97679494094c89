/*
 * Draws a progress bar over an icon image for a dock tile. The icon is copied to premultiplied
 * ARGB, and drawing is scaled so the bar is laid out in a space 128 units wide whatever the
 * image's pixel width. A translucent dark capsule is drawn near the bottom, and a second capsule
 * in the accent color fills it to the width from dockTileFillWidth.
 */
#include "tarnelsetupui/dock_tile_view.h"

#include <QPainter>
#include <QPainterPath>

#include "tarnelsetupui/dock_tile_progress.h"

namespace tarnelsetup::ui {
namespace {

void capsule(QPainter& painter, const QRectF& rect, const QColor& color) {
    QPainterPath path;
    // A corner radius of half the height gives fully round ends.
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.fillPath(path, color);
}

}  // namespace

QImage dockTileImage(const QImage& icon, double fraction, const QColor& accent) {
    QImage tile = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null icon converts to a null image, which is returned without painting.
    if (tile.isNull()) return tile;
    const double scale = tile.width() / 128.0;
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The height in 128-wide units. For a 256×256 icon the scale is 2 and tileHeight is 128, so
    // the bar's top is at 104 units (208 pixels).
    const double tileHeight = tile.height() / scale;
    const QRectF bar(14, tileHeight - 10 - 14, 128 - 28, 14);
    capsule(painter, bar, QColor(0, 0, 0, 140));
    const double fill = dockTileFillWidth(bar.width(), fraction);
    // The fill is inset 2 units from the bar's left and top edges and is 4 units shorter, so a
    // thin dark rim stays visible around it.
    capsule(painter, QRectF(bar.left() + 2, bar.top() + 2, fill, bar.height() - 4), accent);
    return tile;
}

}  // namespace tarnelsetup::ui
