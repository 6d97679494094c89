// SetupModel: the settings edit and the eject of an installer USB written earlier.
#include <algorithm>

#include "tarnelapp/setup_model.h"
#include "tarnelapp/user_message.h"
#include "tarnelapp/user_texts.h"
#include "tarnelapp/wizard_checks.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/tarnel_usb.h"

namespace tarnelapp {

namespace {

// The settings may already hold the new ticket, so that ticket must stay live.
bool isUnconfirmedWrite(const std::exception_ptr& error) {
    // Rethrows only to test the type: just a TarnelUSBException whose error is unconfirmed gives
    // true, and every other exception gives false.
    try {
        std::rethrow_exception(error);
    } catch (const tarnelsetup::TarnelUSBException& usbError) {
        return usbError.error() == tarnelsetup::TarnelUSBError::unconfirmed;
    } catch (...) {
        return false;
    }
}

}  // namespace

void SetupModel::beginEditing(const tarnelsetup::TarnelUSB& usb) {
    setEditingUSB(usb);
    setEditName(QString::fromStdString(usb.settings.tarnelName));
    // The edit hours become 24 when 24 is allowed or the allowed list is empty, and otherwise the
    // first allowed value. For example, allowed {1, 8} gives 1.
    const bool allows24 = std::find(allowedHours_.begin(), allowedHours_.end(), 24) != allowedHours_.end();
    setEditHours(allows24 || allowedHours_.empty() ? 24 : allowedHours_.front());
    std::vector<NetworkRow> rows;
    for (const auto& network : usb.settings.wifiNetworks) rows.push_back(networkRow(network));
    setEditNetworks(std::move(rows));
    // Starting an edit clears the saved flag and any old error, so the form opens without a stale
    // result.
    setEditSaved(false);
    setErrorMessage(QString());
}

// Looks the volume up in tarnelUSBs_ by path and edits a copy of the match. A volume that is not
// listed does nothing.
void SetupModel::beginEditing(const QString& volume) {
    const std::filesystem::path path = volume.toStdString();
    for (const auto& usb : tarnelUSBs_) {
        if (usb.volume == path) {
            beginEditing(tarnelsetup::TarnelUSB(usb));
            return;
        }
    }
}

void SetupModel::saveEditedUSB() {
    // Ignored while nothing is being edited or another job is busy. A Wi-Fi row problem is shown,
    // and no task starts.
    if (!editingUSB_ || busy_) return;
    if (auto problem = validateWiFiRows(editNetworks_)) {
        setErrorMessage(*problem);
        return;
    }
    USBEdit edit{trimmedOfSpaces(editName_).toStdString(), {}, editHours_, *editingUSB_};
    for (const auto& row : editNetworks_) edit.networks.push_back(wifiNetwork(row));
    const auto& settings = edit.usb.settings;
    // USBs from a development fixture or a connected test connection are refused before any
    // network work begins.
    if (settings.developmentFixture.value_or(false) || settings.connectedTestConnection) {
        setErrorMessage(QString::fromUtf8(texts::kOtherEnvironmentUSB));
        return;
    }
    // Busy is set before the task is spawned, so a second save in the meantime returns early;
    // runUSBEdit clears it when it finishes.
    setBusy(true);
    setErrorMessage(QString());
    setEditSaved(false);
    runtime_.spawn([this, edit = std::move(edit)](TaskHandle) { return runUSBEdit(edit); });
}

QCoro::Task<> SetupModel::runUSBEdit(USBEdit edit) {
    const auto& usb = edit.usb;
    auto store = ports_.installerUSBs;
    auto stop = runtime_.stopToken();
    ProvisioningClientPtr client;
    std::optional<std::string> createdTicket;
    std::string savedName;
    std::exception_ptr failure;
    // The steps run strictly in order: validate settings, check that a quick edit is allowed, sign
    // in, look up the ticket target, create a new ticket, load or create its recovery public key,
    // build and validate the request, and write the settings. The first throw skips the rest.
    try {
        tarnelsetup::PreparationRequest::validateTarnelSettings(edit.name, edit.networks);
        auto checking = runtime_.start([store, usb] { store->checkQuickEditAllowed(usb); });
        co_await runtime_.wait(checking);
        client = co_await authorizedAPI();
        auto targeting = runtime_.start(
            [client, id = usb.settings.ticketID, stop] { return client->ticketTarget(id, stop); });
        const auto target = co_await runtime_.wait(targeting);
        const bool allowReinstall =
            usb.settings.installation && usb.settings.installation->repeatOnInstallerBoot;
        auto creating =
            runtime_.start([client, edit, allowReinstall, target, stop, requestId = newUUIDString()] {
                return client->createTicket(edit.name, edit.hours, requestId, allowReinstall, target, stop);
            });
        const auto ticket = co_await runtime_.wait(creating);
        // Recorded as soon as the new ticket exists, so a failure after this point knows there is
        // a ticket to revoke.
        createdTicket = ticket.id;
        auto keys = ports_.recoveryKeys;
        auto keying = runtime_.start([keys, id = ticket.id] { return keys->loadOrCreatePublicKey(id); });
        const auto publicKey = co_await runtime_.wait(keying);
        // A name returned with the ticket wins over the typed name. It is also the name shown
        // after the save.
        savedName = ticket.tarnelName.value_or(edit.name);
        const tarnelsetup::PreparationRequest request("settings", "/settings-in", "/settings-out", savedName,
                                                      ticket, edit.networks, false, usb.settings.installation,
                                                      std::nullopt, publicKey, std::nullopt);
        request.validate(ports_.clock->now());
        auto writing = runtime_.start([store, usb, document = request.provisioningDocumentData()] {
            store->writeSettings(usb, document);
        });
        co_await runtime_.wait(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // On failure the new ticket is revoked, unless the write may already have landed. Revoke
        // errors are swallowed, so the message shown is the one for the original failure.
        if (createdTicket && !isUnconfirmedWrite(failure)) {
            auto revoking = runtime_.start([client, id = *createdTicket, stop] {
                try {
                    client->revokeTicket(id, stop);
                } catch (...) {
                }
            });
            co_await runtime_.wait(revoking);
        }
        setErrorMessage(userMessage(failure));
        setBusy(false);
        co_return;
    }
    // The new ticket is the USB's now; the old one is turned off.
    auto revokingOld = runtime_.start([client, id = usb.settings.ticketID, stop] {
        try {
            client->revokeTicket(id, stop);
            return true;
        } catch (...) {
            return false;
        }
    });
    const bool revoked = co_await runtime_.wait(revokingOld);
    // A failed revoke of the old ticket does not undo the edit. It only leaves a warning, and the
    // rest of the success path still runs.
    if (!revoked) setErrorMessage(QString::fromUtf8(texts::kPreviousActivationUnconfirmed));
    setEditName(QString::fromStdString(savedName));
    // The USB is read again from its volume so that the edit state shows what was actually
    // written.
    auto reading = runtime_.start([store, volume = usb.volume] { return store->open(volume); });
    auto reread = co_await runtime_.wait(reading);
    setEditingUSB(std::move(reread));
    const auto memory = wifiMemory();
    // The edited networks go into Wi-Fi memory only after a successful write.
    co_await memory.save(runtime_, editNetworks_);
    setEditSaved(true);
    // The drive refresh runs as a separate task, while the model refresh is awaited before busy is
    // cleared.
    runtime_.spawn([this](TaskHandle) { return refreshDrives(); });
    co_await refresh();
    setBusy(false);
}

QCoro::Task<> SetupModel::eject(tarnelsetup::TarnelUSB usb) {
    auto store = ports_.installerUSBs;
    auto ejecting = runtime_.start([store, usb] { return store->eject(usb); });
    bool ejected = false;
    try {
        // Any error from the eject counts the same as a refused eject.
        ejected = co_await runtime_.wait(ejecting);
    } catch (...) {
    }
    if (ejected) {
        setEditingUSB(std::nullopt);
        auto remaining = tarnelUSBs_;
        std::erase_if(remaining, [&](const auto& listed) { return listed.volume == usb.volume; });
        // The list is replaced only when an entry with that volume was actually removed.
        if (remaining.size() != tarnelUSBs_.size()) setTarnelUSBs(std::move(remaining));
    } else {
        setErrorMessage(QString::fromUtf8(texts::kEjectFailed));
    }
    setBusy(false);
}

void SetupModel::ejectEditingUSB() {
    if (busy_ || !editingUSB_) return;
    setBusy(true);
    // The USB is captured by value, so a later change of editingUSB_ doesn't affect this eject.
    // eject clears busy on both outcomes.
    runtime_.spawn([this, usb = *editingUSB_](TaskHandle) { return eject(usb); });
}

}  // namespace tarnelapp
