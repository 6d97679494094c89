/*
 * Helpers for the page that edits an existing USB: whether Update and Add network are allowed,
 * copy-and-return edits of the network row list, and the texts the page shows. Each function takes
 * values and returns new ones, with no shared state.
 */
#include "tarnelsetupui/edit_usb_rules.h"

#include "tarnelapp/wizard_checks.h"
#include "tarnelsetupui/formatting.h"

namespace tarnelsetup::ui {

bool canUpdateUSB(bool busy, const QString& name, const std::vector<tarnelapp::NetworkRow>& rows) {
    // Update needs all three: not busy, a name with something other than spaces, and
    // validateWiFiRows returning no message. An engaged optional means the rows have a problem.
    return !busy && !tarnelapp::trimmedOfSpaces(name).isEmpty() && !tarnelapp::validateWiFiRows(rows);
}

bool canAddNetwork(const std::vector<tarnelapp::NetworkRow>& rows) {
    return rows.size() < tarnelapp::kMaxNetworkRows;
}

std::vector<tarnelapp::NetworkRow> withNewNetwork(std::vector<tarnelapp::NetworkRow> rows) {
    // The rows are taken by value and returned. Once there are kMaxNetworkRows rows, the list
    // comes back unchanged.
    if (canAddNetwork(rows)) rows.push_back(tarnelapp::NetworkRow{});
    return rows;
}

std::vector<tarnelapp::NetworkRow> withoutNetwork(std::vector<tarnelapp::NetworkRow> rows, const QUuid& id) {
    // Removes every row with a matching id. An id that matches no row leaves the list as it was.
    std::erase_if(rows, [&](const tarnelapp::NetworkRow& row) { return row.id == id; });
    return rows;
}

QString editUSBTitle(const QString& tarnelName) {
    return QStringLiteral("This USB installs ") + tarnelName;
}

QString editUSBSubtitle(const QString& driveName, const QString& state) {
    return driveName + QStringLiteral(" · ") + state;
}

QString savedDetail(const QString& tarnelName) {
    return QStringLiteral("The saved settings are for ") + tarnelName + QStringLiteral(".");
}

std::optional<QString> wifiPanelDetail(const std::vector<tarnelapp::NetworkRow>& rows) {
    // Gives a detail only when there are no rows. With any rows it returns nullopt, and the caller
    // shows no detail.
    if (!rows.empty()) return std::nullopt;
    return QStringLiteral("None. It uses a network cable.");
}

QString worksForChoice(std::int64_t hours) {
    // For example, 48 hours gives "2 days from now". The count is narrowed to int before
    // formatting.
    return hoursText(int(hours)) + QStringLiteral(" from now");
}

}  // namespace tarnelsetup::ui
