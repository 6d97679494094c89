#include "tarnelsetupui/edit_usb_rules.h"

#include "tarnelapp/wizard_checks.h"

namespace tarnelsetup::ui {

bool canUpdateUSB(bool busy, const QString& name, const std::vector<tarnelapp::NetworkRow>& rows) {
    return !busy && !tarnelapp::trimmedOfSpaces(name).isEmpty() && !tarnelapp::validateWiFiRows(rows);
}

bool canAddNetwork(const std::vector<tarnelapp::NetworkRow>& rows) {
    return rows.size() < tarnelapp::kMaxNetworkRows;
}

std::vector<tarnelapp::NetworkRow> withNewNetwork(std::vector<tarnelapp::NetworkRow> rows) {
    if (canAddNetwork(rows)) rows.push_back(tarnelapp::NetworkRow{});
    return rows;
}

std::vector<tarnelapp::NetworkRow> withoutNetwork(std::vector<tarnelapp::NetworkRow> rows, const QUuid& id) {
    std::erase_if(rows, [&](const tarnelapp::NetworkRow& row) { return row.id == id; });
    return rows;
}

}  // namespace tarnelsetup::ui
