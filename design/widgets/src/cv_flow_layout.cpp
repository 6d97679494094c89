/*
 * Does the flow layout arithmetic. rows breaks items into left-to-right rows no wider than a
 * maximum. sizeThatFits builds on that breaking to size the whole layout, and placeSubviews builds
 * on it to give each item a frame. spacing separates items within a row and rowSpacing separates
 * rows.
 */
#include "corvanedesign/cv_flow_layout.h"

#include <algorithm>
#include <limits>

namespace corvanedesign {

std::vector<CVFlowLayout::Row> CVFlowLayout::rows(const std::vector<QSizeF>& sizes, double maxWidth) const {
    std::vector<Row> rows;
    Row current;
    for (int index = 0; index < static_cast<int>(sizes.size()); ++index) {
        const QSizeF& size = sizes[static_cast<std::size_t>(index)];
        // An item starts a new row only when the current row already holds one, so an item wider
        // than maxWidth still gets a row of its own. With spacing 8, maxWidth 100 and widths 40,
        // 40, 30, the first row is 88 wide and the second is 30.
        if (!current.indices.empty() && current.width + spacing + size.width() > maxWidth) {
            rows.push_back(std::move(current));
            current = Row{{index}, size.width(), size.height()};
            continue;
        }
        current.width += current.indices.empty() ? size.width() : spacing + size.width();
        current.height = std::max(current.height, size.height());
        current.indices.push_back(index);
    }
    if (!current.indices.empty()) {
        rows.push_back(std::move(current));
    }
    return rows;
}

QSizeF CVFlowLayout::sizeThatFits(const std::vector<QSizeF>& sizes,
                                  std::optional<double> proposedWidth) const {
    // No proposed width means an infinite limit, so all items share one row.
    const double maxWidth = proposedWidth.value_or(std::numeric_limits<double>::infinity());
    const std::vector<Row> broken = rows(sizes, maxWidth);
    double width = 0;
    double height = 0;
    for (const Row& row : broken) {
        width = std::max(width, row.width);
        height += row.height;
    }
    // Clamped to the proposed width, so one oversized item does not widen the result. Empty input
    // gives 0 by 0.
    width = std::min(std::max(width, 0.0), maxWidth);
    if (!broken.empty()) {
        height += rowSpacing * static_cast<double>(broken.size() - 1);
    }
    return {width, height};
}

std::vector<QRectF> CVFlowLayout::placeSubviews(const std::vector<QSizeF>& sizes,
                                                const QRectF& bounds) const {
    std::vector<QRectF> frames(sizes.size());
    double y = bounds.top();
    for (const Row& row : rows(sizes, bounds.width())) {
        double x = bounds.left();
        for (const int index : row.indices) {
            const QSizeF& size = sizes[static_cast<std::size_t>(index)];
            // Frames are indexed like sizes, so callers pair them with their children by position.
            // Each item keeps its own size and is top-aligned in its row.
            frames[static_cast<std::size_t>(index)] = QRectF(QPointF(x, y), size);
            x += size.width() + spacing;
        }
        y += row.height + rowSpacing;
    }
    return frames;
}

}  // namespace corvanedesign
