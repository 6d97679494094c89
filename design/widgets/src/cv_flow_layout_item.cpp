/*
 * A QML item that lays out its visible children with CVFlowLayout. Changes to spacing, to a
 * child's implicit size or visibility, to the child list or to the item's width all go through
 * invalidate. invalidate recomputes the implicit size and row count and asks for a polish, and
 * updatePolish then measures again and places each child. Nothing is computed before
 * componentComplete, which watches every child that exists by then.
 */
#include "corvanedesign/cv_flow_layout_item.h"

#include <optional>

namespace corvanedesign {

CVFlowLayoutItem::CVFlowLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

void CVFlowLayoutItem::setSpacing(qreal spacing) {
    // Equal values return early, so no signal is emitted and no relayout happens.
    if (layout_.spacing == spacing) {
        return;
    }
    layout_.spacing = spacing;
    emit spacingChanged();
    invalidate();
}

void CVFlowLayoutItem::setRowSpacing(qreal rowSpacing) {
    if (layout_.rowSpacing == rowSpacing) {
        return;
    }
    layout_.rowSpacing = rowSpacing;
    emit rowSpacingChanged();
    invalidate();
}

void CVFlowLayoutItem::componentComplete() {
    QQuickItem::componentComplete();
    // Children added before completion got no watch from itemChange, so every one is watched here.
    for (QQuickItem* child : childItems()) {
        watch(child);
    }
    invalidate();
}

std::vector<QQuickItem*> CVFlowLayoutItem::placedChildren() const {
    std::vector<QQuickItem*> placed;
    for (QQuickItem* child : childItems()) {
        // A Repeater is an item only to find its place among its siblings; its delegates are the subviews.
        if (child->isVisible() && !child->inherits("QQuickRepeater")) {
            placed.push_back(child);
        }
    }
    return placed;
}

std::vector<QSizeF> CVFlowLayoutItem::measured(const std::vector<QQuickItem*>& children) {
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const QQuickItem* child : children) {
        // Children are measured by their implicit size, and updatePolish later sets them to
        // exactly that size.
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());
    }
    return sizes;
}

void CVFlowLayoutItem::invalidate() {
    // Skipped until completion, so setting properties during creation does not lay out again and
    // again.
    if (!isComponentComplete()) {
        return;
    }
    updateImplicitSize(measured(placedChildren()));
    polish();
}

void CVFlowLayoutItem::updateImplicitSize(const std::vector<QSizeF>& sizes) {
    // Without a width from outside the item takes its ideal width, the single row; with one, the rows break
    // there and only the height is the layout's to choose.
    const std::optional<double> proposal = widthValid() ? std::optional<double>(width()) : std::nullopt;
    const QSizeF ideal = layout_.sizeThatFits(sizes, std::nullopt);
    const QSizeF fitted = layout_.sizeThatFits(sizes, proposal);
    setImplicitSize(ideal.width(), fitted.height());
    // Rows are counted at the set width when there is one, otherwise at the ideal width, where
    // everything fits on one row.
    const int rows = static_cast<int>(layout_.rows(sizes, proposal.value_or(ideal.width())).size());
    if (rows != rowCount_) {
        rowCount_ = rows;
        emit rowCountChanged();
    }
}

void CVFlowLayoutItem::updatePolish() {
    const std::vector<QQuickItem*> children = placedChildren();
    const std::vector<QSizeF> sizes = measured(children);
    // Recomputed because the width may have changed since invalidate ran.
    updateImplicitSize(sizes);
    const std::vector<QRectF> frames = layout_.placeSubviews(sizes, QRectF(0, 0, width(), height()));
    // frames and children share indices because both come from the same placedChildren call.
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->setPosition(frames[i].topLeft());
        children[i]->setSize(frames[i].size());
    }
}

void CVFlowLayoutItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange && isComponentComplete()) {
        watch(data.item);
        invalidate();
    } else if (change == ItemChildRemovedChange) {
        // Drops every connection from the removed child to this item, including those made by
        // watch.
        disconnect(data.item, nullptr, this, nullptr);
        invalidate();
    }
    QQuickItem::itemChange(change, data);
}

void CVFlowLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only width changes matter, since height does not affect how rows break.
    if (newGeometry.width() != oldGeometry.width()) {
        invalidate();
    }
}

void CVFlowLayoutItem::watch(QQuickItem* child) {
    // UniqueConnection makes watching the same child twice harmless.
    connect(child, &QQuickItem::implicitWidthChanged, this, &CVFlowLayoutItem::invalidate,
            Qt::UniqueConnection);
    connect(child, &QQuickItem::implicitHeightChanged, this, &CVFlowLayoutItem::invalidate,
            Qt::UniqueConnection);
    connect(child, &QQuickItem::visibleChanged, this, &CVFlowLayoutItem::invalidate, Qt::UniqueConnection);
}

}  // namespace corvanedesign
