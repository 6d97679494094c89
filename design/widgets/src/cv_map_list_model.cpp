/*
 * A Qt list model whose rows are QVariantMaps, with one role per map key. Role names come from the
 * keys of the first non-empty row set while keys_ is still empty. setRows compares row ids
 * position by position. If any id differs or the count changes, the model resets. Otherwise it
 * replaces only the rows whose maps differ and emits dataChanged for each of them.
 */
#include "corvanedesign/cv_map_list_model.h"

namespace corvanedesign {

void CVMapListModel::setRows(const QList<QVariantMap>& rows) {
    if (!sameIdentities(rows)) {
        beginResetModel();
        rows_ = rows;
        // Keys are captured only once. Later rows with other keys get no roles for those keys, and
        // data returns null for them.
        if (keys_.isEmpty() && !rows_.isEmpty()) {
            keys_ = rows_.first().keys();
        }
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Ids match here, so only rows whose contents changed are copied and reported.
        if (rows_.at(row) != rows.at(row)) {
            rows_[row] = rows.at(row);
            const QModelIndex changed = index(static_cast<int>(row));
            emit dataChanged(changed, changed);
        }
    }
}

// Identity is the "id" value at each position. Reordering the same ids counts as different and
// forces a reset.
bool CVMapListModel::sameIdentities(const QList<QVariantMap>& rows) const {
    if (rows.size() != rows_.size()) {
        return false;
    }
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row).value(QStringLiteral("id")) != rows_.at(row).value(QStringLiteral("id"))) {
            return false;
        }
    }
    return true;
}

int CVMapListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CVMapListModel::data(const QModelIndex& index, int role) const {
    // Roles start at Qt::UserRole + 1 for key 0. For example, Qt::UserRole + 3 maps to keys_[2],
    // and anything outside the key range returns null.
    const int key = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= rows_.size() || key < 0 || key >= keys_.size()) {
        return {};
    }
    return rows_.at(index.row()).value(keys_.at(key));
}

QHash<int, QByteArray> CVMapListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (qsizetype key = 0; key < keys_.size(); ++key) {
        names.insert(Qt::UserRole + 1 + static_cast<int>(key), keys_.at(key).toUtf8());
    }
    return names;
}

}  // namespace corvanedesign
