/*
 * Presents one SetupModel network list as an item model: the edit list or the new-setup list,
 * chosen by Source. Only a copy of the row ids is kept in ids_, and it defines the row count; row
 * contents are read from the SetupModel each time. An edit copies the list, changes one field and
 * writes it back through the model's setter. The setter's change signal reaches follow, which
 * compares ids to emit an insert, a removal, a data change or a reset.
 */
#include "tarnelsetupui/network_rows_model.h"

#include <algorithm>

#include "tarnelsetupui/edit_usb_rules.h"

namespace tarnelsetup::ui {

namespace {

std::vector<QUuid> idsOf(const std::vector<tarnelapp::NetworkRow>& rows) {
    std::vector<QUuid> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

}  // namespace

NetworkRowsModel::NetworkRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void NetworkRowsModel::setModel(tarnelapp::SetupModel* model) {
    if (model_ == model) return;
    attach(model, source_);
    emit modelChanged();
}

void NetworkRowsModel::setSource(Source source) {
    if (source_ == source) return;
    attach(model_, source);
    emit sourceChanged();
}

void NetworkRowsModel::attach(tarnelapp::SetupModel* model, Source source) {
    // The old model is disconnected before the reset, so its signals no longer reach follow.
    if (model_) QObject::disconnect(model_, nullptr, this, nullptr);
    beginResetModel();
    model_ = model;
    source_ = source;
    // The id snapshot is taken inside the reset, so the row count matches the new list.
    ids_ = model ? idsOf(rows()) : std::vector<QUuid>{};
    endResetModel();
    if (!model) return;
    if (source == Edit) {
        // Only the change signal of the chosen list is followed.
        connect(model, &tarnelapp::SetupModel::editNetworksChanged, this, &NetworkRowsModel::follow);
    } else {
        connect(model, &tarnelapp::SetupModel::networksChanged, this, &NetworkRowsModel::follow);
    }
}

const std::vector<tarnelapp::NetworkRow>& NetworkRowsModel::rows() const {
    // Requires a non-null model_; callers check for it first.
    return source_ == Edit ? model_->editNetworks() : model_->networks();
}

void NetworkRowsModel::setRows(std::vector<tarnelapp::NetworkRow> rows) {
    if (source_ == Edit) {
        model_->setEditNetworks(std::move(rows));
    } else {
        model_->setNetworks(std::move(rows));
    }
}

void NetworkRowsModel::follow() {
    const auto ids = idsOf(rows());
    const auto old = int(ids_.size());
    const auto now = int(ids.size());
    if (ids == ids_) {
        // The same ids in the same order mean only contents may have changed, so every row is
        // refreshed.
        if (now > 0) emit dataChanged(index(0), index(now - 1));
        return;
    }
    // One row added at the end or one row taken out keeps every other delegate as it is.
    if (now == old + 1 && std::equal(ids_.begin(), ids_.end(), ids.begin())) {
        beginInsertRows({}, old, old);
        ids_ = ids;
        endInsertRows();
        return;
    }
    if (now + 1 == old) {
        // Old [a,b,c] and new [a,c] mismatch at position 1. Dropping b from the old ids must then
        // reproduce the new list exactly.
        const auto gone = std::mismatch(ids.begin(), ids.end(), ids_.begin()).second - ids_.begin();
        auto rest = ids_;
        rest.erase(rest.begin() + gone);
        if (rest == ids) {
            beginRemoveRows({}, int(gone), int(gone));
            ids_ = ids;
            endRemoveRows();
            return;
        }
    }
    // Reorders and changes to several rows fall through to a full reset.
    beginResetModel();
    ids_ = ids;
    endResetModel();
}

int NetworkRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

QVariant NetworkRowsModel::data(const QModelIndex& index, int role) const {
    // Bounds are checked against the live rows, which can differ from ids_ between a change and
    // follow.
    if (!model_ || !index.isValid() || index.row() >= int(rows().size())) return {};
    const auto& row = rows()[std::size_t(index.row())];
    switch (role) {
        case RowIDRole:
            return row.id.toString(QUuid::WithoutBraces);
        case SSIDRole:
            return row.ssid;
        case PasswordRole:
            return row.password;
        case HiddenRole:
            return row.hidden;
        case WPA3Role:
            return row.wpa3;
        default:
            return {};
    }
}

bool NetworkRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!model_ || !index.isValid() || index.row() >= int(rows().size())) return false;
    auto edited = rows();
    auto& row = edited[std::size_t(index.row())];
    switch (role) {
        case SSIDRole:
            // An unchanged value returns true without writing, so no change signal is sent.
            if (row.ssid == value.toString()) return true;
            row.ssid = value.toString();
            break;
        case PasswordRole:
            if (row.password == value.toString()) return true;
            row.password = value.toString();
            break;
        case HiddenRole:
            if (row.hidden == value.toBool()) return true;
            row.hidden = value.toBool();
            break;
        case WPA3Role:
            if (row.wpa3 == value.toBool()) return true;
            row.wpa3 = value.toBool();
            break;
        default:
            return false;
    }
    // Writing the whole list back raises the source's change signal, and follow then updates
    // views.
    setRows(std::move(edited));
    return true;
}

QHash<int, QByteArray> NetworkRowsModel::roleNames() const {
    return {{RowIDRole, "rowID"},
            {SSIDRole, "ssid"},
            {PasswordRole, "password"},
            {HiddenRole, "hidden"},
            {WPA3Role, "wpa3"}};
}

void NetworkRowsModel::setField(int row, const QString& field, const QVariant& value) {
    const auto roles = roleNames();
    // Maps a role name such as "ssid" to its role; unknown names are ignored.
    const auto role = roles.key(field.toUtf8(), -1);
    if (role != -1) setData(index(row), value, role);
}

void NetworkRowsModel::remove(int row) {
    if (!model_ || row < 0 || row >= int(rows().size())) return;
    // The row is removed by its id.
    setRows(withoutNetwork(rows(), rows()[std::size_t(row)].id));
}

void NetworkRowsModel::fillFromComputer(int row) {
    // Filling from the computer works only for the new-setup list; for the edit source the call
    // returns without doing anything.
    if (!model_ || source_ == Edit || row < 0 || row >= int(model_->networks().size())) return;
    model_->fillPasswordFromMac(model_->networks()[std::size_t(row)].id);
}

}  // namespace tarnelsetup::ui
