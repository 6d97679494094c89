// CVMapListModel: a list model of rows given as maps with the same keys, which keeps its delegates when a
// row's values change. Rows with the same "id" values in the same order are updated in place (dataChanged);
// any other change resets the model. Roles are the keys of the first row set.
//
// Main (GUI) thread only; nothing fails.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>

namespace corvanedesign {

class CVMapListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<QVariantMap>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool sameIdentities(const QList<QVariantMap>& rows) const;

    QList<QVariantMap> rows_;
    QList<QString> keys_;
};

}  // namespace corvanedesign
