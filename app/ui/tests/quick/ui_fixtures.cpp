/*
 * Builds and owns setup models for the QML screen tests, and feeds them canned networks, drives,
 * USBs and watched installs through the model's own setters. Each model sits in an Entry with the
 * FakePorts it was built over. newModel comes first: it hands out a raw pointer that every other
 * helper takes back, while entries_ keeps ownership until clear() or the destructor. Models and
 * revealers are marked C++-owned, so the QML engine never deletes them.
 */
#include "ui_fixtures.h"

#include <QAccessible>
#include <QQmlEngine>

#include <chrono>

namespace tarnelsetup::ui {

UiFixtures::~UiFixtures() {
    clear();
}

void UiFixtures::clear() {
    // Models go before the fakes they use.
    for (auto& entry : entries_) {
        // Each model is settled, as newModel does after building it, and then destroyed here while
        // its fakes still exist; the fakes go only with entries_.clear().
        if (entry.model) tarnelapp::testing::settle(*entry.model);
        entry.model.reset();
    }
    entries_.clear();
    revealers_.clear();
}

tarnelapp::SetupModel* UiFixtures::newModel() {
    Entry entry;
    entry.fakes = std::make_unique<tarnelapp::testing::FakePorts>();
    entry.model = std::make_unique<tarnelapp::SetupModel>(entry.fakes->ports());
    tarnelapp::testing::settle(*entry.model);
    // The pointer is taken before the move, and moving the unique_ptr into entries_ keeps the
    // model at the same address even when the vector reallocates.
    auto* model = entry.model.get();
    // A returned object without a parent would otherwise be the JavaScript collector's to delete.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    entries_.push_back(std::move(entry));
    return model;
}

void UiFixtures::setBusy(tarnelapp::SetupModel* model, bool busy) {
    model->setBusy(busy);
}

void UiFixtures::setNetworkCount(tarnelapp::SetupModel* model, int count) {
    // Negative counts give an empty list. Rows are default-constructed apart from their ssid, so
    // count 3 gives "Net 1", "Net 2" and "Net 3".
    std::vector<tarnelapp::NetworkRow> rows(std::size_t(std::max(0, count)));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index].ssid = QStringLiteral("Net %1").arg(index + 1);
    }
    model->setNetworks(std::move(rows));
}

void UiFixtures::setDriveCount(tarnelapp::SetupModel* model, int count) {
    std::vector<tarnelsetup::USBDrive> drives;
    for (int index = 1; index <= count; ++index) {
        // Device names start one letter past 'a', so drive 1 is "sdb" and drive 2 is "sdc". Each
        // drive gets the same 32'000'000'000 value and its index as its last field.
        drives.push_back({"sd" + std::string(1, char('a' + index)), "Drive " + std::to_string(index),
                          32'000'000'000, "USB", std::uint64_t(index)});
    }
    model->setDrives(std::move(drives));
}

QVariantMap UiFixtures::accessible(QObject* item) const {
    // Accessibility is switched on before the query. An item with no interface yields an empty
    // map.
    QAccessible::setActive(true);
    auto* interface = QAccessible::queryAccessibleInterface(item);
    if (interface == nullptr) return {};
    const auto state = interface->state();
    QStringList states;
    if (state.checkable) states.append(QStringLiteral("checkable"));
    if (state.checked) states.append(QStringLiteral("checked"));
    if (state.selectable) states.append(QStringLiteral("selectable"));
    if (state.selected) states.append(QStringLiteral("selected"));
    return {{QStringLiteral("states"), states},
            {QStringLiteral("description"), interface->text(QAccessible::Description)}};
}

QString UiFixtures::networkPassword(tarnelapp::SetupModel* model, int row) const {
    // A row outside the model's current network list gives an empty string instead of an index out
    // of range.
    if (row < 0 || row >= int(model->networks().size())) return {};
    return model->networks()[std::size_t(row)].password;
}

void UiFixtures::openEditor(tarnelapp::SetupModel* model, int count, const QString& reportFolder) {
    tarnelsetup::TarnelUSB usb;
    usb.volume = "/media/user/TARNEL";
    usb.driveName = "SanDisk Ultra";
    usb.settings.tarnelName = "Den PC";
    usb.settings.ticketID = "ticket_usb";
    for (int index = 1; index <= count; ++index) {
        usb.settings.wifiNetworks.push_back(
            {"Net " + std::to_string(index), "correct horse battery", false, 0, "wpa-psk"});
    }
    if (!reportFolder.isEmpty()) {
        // Only the folder and the "installing" phase are set, and the remaining three report
        // fields stay empty.
        usb.report = tarnelsetup::TarnelUSB::Report{reportFolder.toStdString(), "installing", std::nullopt,
                                                    std::nullopt, std::nullopt};
    }
    model->beginEditing(usb);
}

int UiFixtures::editNetworkCount(tarnelapp::SetupModel* model) const {
    return int(model->editNetworks().size());
}

void UiFixtures::watchReadyTarnel(tarnelapp::SetupModel* model, int minutes, const QString& architecture) {
    tarnelsetup::SetupTarnel tarnel;
    tarnel.id = "tarnel_den";
    tarnel.name = "Den PC";
    tarnel.ticketId = "ticket_den";
    tarnel.online = true;
    tarnel.runtimeReady = true;
    tarnel.hardware.architecture = architecture.toStdString();
    // This is the only Tarnel listed, and it shares the ticket "ticket_den" and the name with the
    // watched install below.
    model->setTarnels({tarnel});
    tarnelapp::WatchedInstall watched;
    watched.ticketID = "ticket_den";
    watched.tarnelName = "Den PC";
    // The start comes from the fake clock behind the model's ports, so the ready time is exactly
    // `minutes` later on that clock.
    watched.startedAt = model->ports().clock->now();
    model->setWatched(watched);
    model->setWatchedReadyAt(watched.startedAt + std::chrono::minutes(minutes));
}

void UiFixtures::setWorkspaceName(tarnelapp::SetupModel* model, const QString& name) {
    model->setWorkspaceName(name);
}

void UiFixtures::setComputerWiFiNetwork(tarnelapp::SetupModel* model, const QString& name) {
    for (auto& entry : entries_) {
        if (entry.model.get() != model) continue;
        // Only the entry that owns `model` changes, so a pointer not made by newModel changes
        // nothing. An empty name becomes no network.
        entry.fakes->wifi->setCurrentNetwork(name.isEmpty() ? std::nullopt
                                                            : std::optional(name.toStdString()));
    }
}

}  // namespace tarnelsetup::ui

namespace tarnelsetup::ui {

void UiFixtures::addInstallerUSB(tarnelapp::SetupModel* model, const QString& volume, const QString& name,
                                 const QString& phase) {
    tarnelsetup::TarnelUSB usb;
    usb.volume = volume.toStdString();
    usb.driveName = "SanDisk Ultra";
    usb.settings.origin = "https://www.gocorvane.app";
    usb.settings.tarnelName = name.toStdString();
    usb.settings.ticketID = "ticket_" + name.toStdString();
    usb.settings.pairingExpiresAt = "2025-06-02T12:00:00Z";
    if (!phase.isEmpty()) {
        tarnelsetup::TarnelUSB::Report report;
        report.folder = usb.volume / "report";
        report.phase = phase.toStdString();
        usb.report = report;
    }
    // The new USB is appended to the model's current list, so repeated calls keep every USB added
    // so far.
    auto usbs = model->tarnelUSBs();
    usbs.push_back(usb);
    model->setTarnelUSBs(std::move(usbs));
}

testing::RecordingFileRevealer* UiFixtures::newRevealer() {
    revealers_.push_back(std::make_unique<testing::RecordingFileRevealer>());
    QQmlEngine::setObjectOwnership(revealers_.back().get(), QQmlEngine::CppOwnership);
    return revealers_.back().get();
}

}  // namespace tarnelsetup::ui
