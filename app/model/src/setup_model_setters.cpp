// SetupModel: the setters of the published fields. Each notifies once when the value changes (lists whose
// elements have no value equality notify on every assignment).
#include "tarnelapp/setup_model.h"

namespace tarnelapp {

// modeChanged is relayed to checksChanged, so a mode switch re-runs both the name rule and the
// reinstall rule.
void SetupModel::setMode(SetupMode value) {
    assign(mode_, value, &SetupModel::modeChanged);
}

// An empty step makes canContinue fall through to blockingReason and busy_.
void SetupModel::setWizard(std::optional<WizardStep> value) {
    assign(wizard_, std::move(value), &SetupModel::wizardChanged);
}

// Filled by refreshDrives, which falls back to an empty list when scanning fails.
void SetupModel::setTarnelUSBs(std::vector<tarnelsetup::TarnelUSB> value) {
    assign(tarnelUSBs_, std::move(value), &SetupModel::tarnelUSBsChanged);
}

void SetupModel::setEditingUSB(std::optional<tarnelsetup::TarnelUSB> value) {
    assign(editingUSB_, std::move(value), &SetupModel::editingUSBChanged);
}

void SetupModel::setEditName(const QString& value) {
    assign(editName_, QString(value), &SetupModel::editNameChanged);
}

void SetupModel::setEditHours(qint64 value) {
    assign(editHours_, value, &SetupModel::editHoursChanged);
}

void SetupModel::setEditNetworks(std::vector<NetworkRow> value) {
    assignAlways(editNetworks_, std::move(value), &SetupModel::editNetworksChanged);
}

void SetupModel::setEditSaved(bool value) {
    assign(editSaved_, value, &SetupModel::editSavedChanged);
}

// Cleared after a successful run and by reset.
void SetupModel::setWatchedReadyAt(std::optional<tarnelsetup::Timestamp> value) {
    assign(watchedReadyAt_, std::move(value), &SetupModel::watchedReadyAtChanged);
}

void SetupModel::setTarnelName(const QString& value) {
    assign(tarnelName_, QString(value), &SetupModel::tarnelNameChanged);
}

// An ID that no longer matches any entry in tarnels_ counts as no choice, and blockingReason asks
// for one again.
void SetupModel::setReinstallTarnelID(std::optional<QString> value) {
    assign(reinstallTarnelID_, std::move(value), &SetupModel::reinstallTarnelIDChanged);
}

// The Tarnels are matched both against the reinstall ID and against the watched install's ticket.
void SetupModel::setTarnels(std::vector<tarnelsetup::SetupTarnel> value) {
    assign(tarnels_, std::move(value), &SetupModel::tarnelsChanged);
}

void SetupModel::setDrives(std::vector<tarnelsetup::USBDrive> value) {
    assign(drives_, std::move(value), &SetupModel::drivesChanged);
}

// refreshDrives clears this when the chosen drive is no longer listed exactly as it was.
void SetupModel::setSelectedDrive(std::optional<tarnelsetup::USBDrive> value) {
    assign(selectedDrive_, std::move(value), &SetupModel::selectedDriveChanged);
}

void SetupModel::setSaveImageFileInstead(bool value) {
    assign(saveImageFileInstead_, value, &SetupModel::saveImageFileInsteadChanged);
}

void SetupModel::setShowOptions(bool value) {
    assign(showOptions_, value, &SetupModel::showOptionsChanged);
}

void SetupModel::setAutomaticInstallArmed(bool value) {
    assign(automaticInstallArmed_, value, &SetupModel::automaticInstallArmedChanged);
}

void SetupModel::setRepeatOnInstallerBoot(bool value) {
    assign(repeatOnInstallerBoot_, value, &SetupModel::repeatOnInstallerBootChanged);
}

void SetupModel::setImageID(const QString& value) {
    assign(imageID_, QString(value), &SetupModel::imageIDChanged);
}

void SetupModel::setDownloadUbuntu(bool value) {
    assign(downloadUbuntu_, value, &SetupModel::downloadUbuntuChanged);
}

void SetupModel::setLocalISO(std::optional<std::filesystem::path> value) {
    assign(localISO_, std::move(value), &SetupModel::localISOChanged);
}

// A successful run clears the rows through this setter.
void SetupModel::setNetworks(std::vector<NetworkRow> value) {
    assignAlways(networks_, std::move(value), &SetupModel::networksChanged);
}

void SetupModel::setActivationHours(qint64 value) {
    assign(activationHours_, value, &SetupModel::activationHoursChanged);
}

void SetupModel::setAllowedHours(std::vector<std::int64_t> value) {
    assign(allowedHours_, std::move(value), &SetupModel::allowedHoursChanged);
}

void SetupModel::setWorkspaceName(const QString& value) {
    assign(workspaceName_, QString(value), &SetupModel::workspaceNameChanged);
}

// revokeOrphanedTickets revokes only leftover tickets whose IDs appear in this list.
void SetupModel::setTickets(std::vector<tarnelsetup::TicketSummary> value) {
    assignAlways(tickets_, std::move(value), &SetupModel::ticketsChanged);
}

// While this is false, blockingReason asks the user to sign in.
void SetupModel::setProvisioningReady(bool value) {
    assign(provisioningReady_, value, &SetupModel::provisioningReadyChanged);
}

// busy_ blocks new runs, download removal and sweeps outside a run. Its signal is relayed to
// checksChanged, so canContinue turns false during work.
void SetupModel::setBusy(bool value) {
    assign(busy_, value, &SetupModel::busyChanged);
}

void SetupModel::setSteps(std::vector<WorkStep> value) {
    assign(steps_, std::move(value), &SetupModel::stepsChanged);
}

void SetupModel::setErrorMessage(const QString& value) {
    assign(errorMessage_, QString(value), &SetupModel::errorMessageChanged);
}

void SetupModel::setResult(std::optional<tarnelsetup::PreparationResult> value) {
    assign(result_, std::move(value), &SetupModel::resultChanged);
}

void SetupModel::setUbuntuDownloadBytes(qint64 value) {
    assign(ubuntuDownloadBytes_, value, &SetupModel::ubuntuDownloadBytesChanged);
}

void SetupModel::setUbuntuDownloadRemoved(bool value) {
    assign(ubuntuDownloadRemoved_, value, &SetupModel::ubuntuDownloadRemovedChanged);
}

void SetupModel::setWriteResult(std::optional<tarnelsetup::USBWriteResult> value) {
    assign(writeResult_, std::move(value), &SetupModel::writeResultChanged);
}

void SetupModel::setShowWelcome(bool value) {
    assign(showWelcome_, value, &SetupModel::showWelcomeChanged);
}

void SetupModel::setShowWhatsNew(bool value) {
    assign(showWhatsNew_, value, &SetupModel::showWhatsNewChanged);
}

void SetupModel::setWatched(std::optional<WatchedInstall> value) {
    // The value is stored on every call, even when unchanged. An empty value deletes the stored
    // key, and a value that fails to encode also deletes it rather than leaving an older install
    // behind.
    assign(watched_, value, &SetupModel::watchedChanged);
    saveWatchedInstall(value);
}

// Clients are compared as pointers, so a different client object counts as new even when it is
// equivalent.
void SetupModel::setAPI(ProvisioningClientPtr client) {
    // Notified on every new client, not only on sign-in and sign-out: the screens read api through it.
    if (api_ == client) return;
    api_ = std::move(client);
    // This signal is also relayed to checksChanged, so a sign-out immediately blocks the final
    // action.
    emit signedInChanged();
}

}  // namespace tarnelapp
