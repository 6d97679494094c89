// CVFlowLayout in QML: a Qt Quick item that places its visible children in wrapping rows (CVFlowLayout's
// geometry), each at its implicit size. Main thread only, like every Qt Quick item.
//
// Size: with a width set from outside (anchors, a Layout, an explicit width) the rows break at that width and
// the implicit height follows it; otherwise the implicit width is that of a single row. Hidden children and
// Repeaters take no place. The implicit size follows every change at once; children move at the next polish,
// or at once with ensurePolished().
#pragma once

#include <QQuickItem>
#include <QSizeF>
#include <vector>

#include "corvanedesign/cv_flow_layout.h"

namespace corvanedesign {

class CVFlowLayoutItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CVFlowLayout)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY rowSpacingChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)

  public:
    explicit CVFlowLayoutItem(QQuickItem* parent = nullptr);

    qreal spacing() const { return layout_.spacing; }
    void setSpacing(qreal spacing);
    qreal rowSpacing() const { return layout_.rowSpacing; }
    void setRowSpacing(qreal rowSpacing);
    // Rows at the present width, for hosts and tests that need to know where the tiles wrapped.
    int rowCount() const { return rowCount_; }

  signals:
    void spacingChanged();
    void rowSpacingChanged();
    void rowCountChanged();

  protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

  private:
    std::vector<QQuickItem*> placedChildren() const;
    static std::vector<QSizeF> measured(const std::vector<QQuickItem*>& children);
    void invalidate();
    void updateImplicitSize(const std::vector<QSizeF>& sizes);
    void watch(QQuickItem* child);

    CVFlowLayout layout_;
    int rowCount_ = 0;
};

}  // namespace corvanedesign
