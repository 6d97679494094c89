// SetupModel: starting the wizard (from the home screen or a link), moving between its steps, and filling its
// Wi-Fi rows and image choice from this computer.
#include <algorithm>

#include "tarnelapp/setup_link.h"
#include "tarnelapp/setup_model.h"
#include "tarnelapp/wizard_checks.h"

namespace tarnelapp {

void SetupModel::openURL(const QString& url) {
    const auto link = parseSetupLink(url);
    // Links that fail to parse, and any link while busy, are ignored. Every kind other than
    // startNew is taken as a reinstall of the link's tarnel id.
    if (!link || busy_) return;
    if (link->kind == SetupLink::Kind::startNew) {
        startNew();
    } else {
        startReinstall(link->tarnelID);
    }
}

void SetupModel::startNew() {
    startWizard(SetupMode::new_, std::nullopt, WizardStep::name);
}

void SetupModel::startReinstall(const QString& tarnelID) {
    // A reinstall skips the name step and opens at the network step.
    startWizard(SetupMode::reinstall, tarnelID, WizardStep::network);
}

void SetupModel::startWizard(SetupMode mode, std::optional<QString> tarnelID, WizardStep step) {
    // reset runs before the new mode and id are set, so nothing of the previous run stays in the
    // fields.
    reset();
    setMode(mode);
    setReinstallTarnelID(std::move(tarnelID));
    // Each start bumps wizardGeneration_ and stamps its load task with it, so a later start or
    // reset can make an older load drop its rows.
    const auto start = ++wizardGeneration_;
    runtime_.spawn([this, start, step](TaskHandle) { return enterWizard(start, step); });
}

QCoro::Task<> SetupModel::enterWizard(std::uint64_t start, WizardStep step) {
    const auto memory = wifiMemory();
    auto rows = co_await memory.load(runtime_);
    // The rows from an outdated start are discarded. The wizard step shows only after the rows are
    // in place, so it never appears with an empty network list.
    if (start != wizardGeneration_) co_return;
    setNetworks(std::move(rows));
    setWizard(step);
}

void SetupModel::back() {
    if (!wizard_) return;
    switch (*wizard_) {
        case WizardStep::name:
            setWizard(std::nullopt);
            break;
        case WizardStep::network:
            // A reinstall has no name step, so going back from the network step leaves the wizard.
            setWizard(mode_ == SetupMode::reinstall ? std::nullopt : std::optional(WizardStep::name));
            break;
        case WizardStep::drive:
            setWizard(WizardStep::network);
            break;
    }
}

void SetupModel::continueWizard() {
    if (!wizard_) return;
    switch (*wizard_) {
        case WizardStep::name:
            setWizard(WizardStep::network);
            return;
        case WizardStep::network:
            setWizard(WizardStep::drive);
            // So the drive list is fresh when the step appears; it may first show the old one.
            runtime_.spawn([this](TaskHandle) { return refreshDrives(); });
            return;
        case WizardStep::drive:
            // Continuing from the drive step starts the preparation itself and keeps the wizard
            // step.
            startPreparation();
            return;
    }
}

void SetupModel::addNetwork() {
    // A quick check against the row limit; appendNetworkRow checks again after its wait.
    if (networks_.size() >= kMaxNetworkRows) return;
    runtime_.spawn(
        [this, generation = wizardGeneration_](TaskHandle) { return appendNetworkRow(generation); });
}

QCoro::Task<> SetupModel::appendNetworkRow(std::uint64_t generation) {
    auto asking = runtime_.start([wifi = ports_.wifi] { return askCurrentWiFiNetwork(wifi); });
    const auto current = co_await runtime_.wait(asking);
    publishCurrentWiFiNetwork(current);
    // A reset, sign-out or new start meanwhile emptied or replaced the rows this one was meant for.
    if (generation != wizardGeneration_) co_return;
    // Rows may have been added while the system answered.
    if (networks_.size() >= kMaxNetworkRows) co_return;
    // The new row is filled with the current network's name, unless no name is known or a row
    // already has it. For example, with current "Home" and a row "Home" already present, the new
    // row starts with an empty ssid.
    auto name = current.value_or(QString());
    if (std::any_of(networks_.begin(), networks_.end(),
                    [&](const NetworkRow& row) { return row.ssid == name; }))
        name.clear();
    NetworkRow row;
    row.ssid = name;
    auto rows = networks_;
    rows.push_back(std::move(row));
    setNetworks(std::move(rows));
}

void SetupModel::followNetworkStep() {
    // Each change of the step or of the rows asks for a new read of the current network.
    connect(this, &SetupModel::wizardChanged, this, &SetupModel::currentWiFiNetworkMayHaveChanged);
    connect(this, &SetupModel::networksChanged, this, &SetupModel::currentWiFiNetworkMayHaveChanged);
}

void SetupModel::currentWiFiNetworkMayHaveChanged() {
    if (wizard_ != WizardStep::network) return;
    // The flag records the request even while a read is running, so the running loop makes one
    // more pass. Two asks during one read cause one extra read, not two.
    wifiNetworkReadAsked_ = true;
    if (readingWiFiNetwork_) return;
    readingWiFiNetwork_ = true;
    runtime_.spawn([this](TaskHandle) { return readCurrentWiFiNetwork(); });
}

QCoro::Task<> SetupModel::readCurrentWiFiNetwork() {
    // One read at a time: a row edit per key stroke must not start a tool run per key stroke.
    while (wifiNetworkReadAsked_) {
        wifiNetworkReadAsked_ = false;
        auto asking = runtime_.start([wifi = ports_.wifi] { return askCurrentWiFiNetwork(wifi); });
        const auto current = co_await runtime_.wait(asking);
        publishCurrentWiFiNetwork(current);
    }
    // Cleared only after the loop sees no pending request, so the next ask spawns a new reader.
    readingWiFiNetwork_ = false;
}

// A thrown error and an unknown name both come back as nullopt.
std::optional<QString> SetupModel::askCurrentWiFiNetwork(const std::shared_ptr<WiFiInfo>& wifi) {
    try {
        const auto name = wifi->currentNetworkName();
        return name ? std::optional(QString::fromStdString(*name)) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

void SetupModel::publishCurrentWiFiNetwork(std::optional<QString> name) {
    assign(currentWiFiNetwork_, std::move(name), &SetupModel::currentWiFiNetworkChanged);
}

QVariant SetupModel::currentWiFiNetworkValue() const {
    return currentWiFiNetwork_ ? QVariant(*currentWiFiNetwork_) : QVariant();
}

void SetupModel::fillPasswordFromMac(const QString& rowID) {
    fillPasswordFromMac(QUuid::fromString(rowID));
}

void SetupModel::fillPasswordFromMac(const QUuid& rowID) {
    // An id not among the rows does nothing. The ssid is captured now, so fillPassword can see
    // whether the row was renamed in the meantime.
    const auto row =
        std::find_if(networks_.begin(), networks_.end(), [&](const NetworkRow& r) { return r.id == rowID; });
    if (row == networks_.end()) return;
    runtime_.spawn([this, rowID, ssid = row->ssid](TaskHandle) { return fillPassword(rowID, ssid); });
}

QCoro::Task<> SetupModel::fillPassword(QUuid rowID, QString ssid) {
    auto lookup = runtime_.start([memory = wifiMemory(), ssid] { return memory.macWiFiPassword(ssid); });
    auto password = co_await runtime_.wait(lookup);
    // With no saved password for the ssid, the row stays as it is.
    if (!password) co_return;
    auto rows = networks_;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const NetworkRow& r) { return r.id == rowID; });
    // A row removed or renamed meanwhile must not get another network's password.
    if (row == rows.end() || row->ssid != ssid) co_return;
    row->password = *password;
    setNetworks(std::move(rows));
}

void SetupModel::chooseUbuntuImage() {
    const auto choice = ports_.filePicker->chooseFile("iso");
    // A cancelled pick changes nothing. A confirmed file becomes the image, and the download is
    // turned off.
    if (!choice.confirmed) return;
    setLocalISO(choice.file);
    setDownloadUbuntu(false);
}

}  // namespace tarnelapp
