// CVFlowLayout: the wrapping layout of metric tiles, as pure geometry over measured sizes. Subviews go left
// to right and a new row starts when the next one would not fit; the first subview of a row always stays in
// it, however wide, and no subview is ever made narrower. Pure values; any thread. CVFlowLayoutItem applies
// it to the children of a Qt Quick item.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace corvanedesign {

class CVFlowLayout {
  public:
    struct Row {
        std::vector<int> indices;  // ascending positions of the subviews in this row
        double width = 0;          // subview widths plus `spacing` between neighbours
        double height = 0;         // the tallest subview of the row

        bool operator==(const Row&) const = default;
    };

    double spacing = 0;     // between neighbours in a row
    double rowSpacing = 0;  // between rows

    // A row is closed only when adding the next subview would make it strictly wider than `maxWidth`.
    std::vector<Row> rows(const std::vector<QSizeF>& sizes, double maxWidth) const;

    // The proposed height is ignored; an absent width proposes no limit (one row).
    QSizeF sizeThatFits(const std::vector<QSizeF>& sizes, std::optional<double> proposedWidth) const;

    // Each subview's frame at its measured size, in subview order, rows broken at the width of `bounds`,
    // aligned at the top-left of `bounds` and ragged on the right.
    std::vector<QRectF> placeSubviews(const std::vector<QSizeF>& sizes, const QRectF& bounds) const;
};

}  // namespace corvanedesign
