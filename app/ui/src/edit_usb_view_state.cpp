/*
 * Exposes the USB being edited in the SetupModel to the UI as read-only values plus actions. Each
 * getter returns an empty, false or -1 value when model_ is null, and each action does nothing
 * without a model. Texts come from the edit_usb_rules and HomeRules helpers. Changes go back
 * through SetupModel setters and saveEditedUSB. model_ and the stateChanged notification come from
 * ModelViewState.
 */
#include "tarnelsetupui/edit_usb_view_state.h"

#include <algorithm>

#include "tarnelapp/outside_text.h"
#include "tarnelapp/wizard_checks.h"
#include "tarnelsetupui/edit_usb_rules.h"
#include "tarnelsetupui/home_rules.h"

namespace tarnelsetup::ui {

using tarnelapp::oneLineName;

using tarnelapp::SetupModel;

EditUSBViewState::EditUSBViewState(QObject* parent) : ModelViewState(parent) {}

QVariantMap EditUSBViewState::usb() const {
    // The map form of the editing USB, the shape HomeRules reads for the report folder and phase
    // title.
    return model_ ? model_->editingUSBValue().toMap() : QVariantMap();
}

bool EditUSBViewState::pageEnabled() const {
    return model_ && !model_->busy();
}

QString EditUSBViewState::usbTitle() const {
    const auto& usb = model_ ? model_->editingUSB() : std::nullopt;
    return usb ? editUSBTitle(oneLineName(QString::fromStdString(usb->settings.tarnelName))) : QString();
}

QString EditUSBViewState::usbSubtitle() const {
    const auto& usb = model_ ? model_->editingUSB() : std::nullopt;
    // Joins the one-line drive name with the state HomeRules derives from the map form of the same
    // USB.
    return usb ? editUSBSubtitle(oneLineName(QString::fromStdString(usb->driveName)), HomeRules::usbState(this->usb()))
               : QString();
}

bool EditUSBViewState::showsReport() const {
    // Shown only when the editing USB has a report value.
    return model_ && model_->editingUSB() && model_->editingUSB()->report.has_value();
}

QString EditUSBViewState::reportFolder() const {
    return HomeRules::reportFolder(usb());
}

bool EditUSBViewState::showsSaved() const {
    return model_ && model_->editSaved();
}

QString EditUSBViewState::savedDetail() const {
    const auto& usb = model_ ? model_->editingUSB() : std::nullopt;
    return usb ? ui::savedDetail(oneLineName(QString::fromStdString(usb->settings.tarnelName))) : QString();
}

QVariant EditUSBViewState::wifiDetail() const {
    // An empty QVariant tells the view there is no detail. It holds text only when the edit list
    // has no networks.
    const auto detail = model_ ? wifiPanelDetail(model_->editNetworks()) : std::nullopt;
    return detail ? QVariant(*detail) : QVariant();
}

bool EditUSBViewState::canAddNetwork() const {
    return model_ && ui::canAddNetwork(model_->editNetworks());
}

bool EditUSBViewState::showsWifiHint() const {
    // Derived from wifiHint, so the hint and its visibility always agree.
    return !wifiHint().isEmpty();
}

QString EditUSBViewState::wifiHint() const {
    // The validation message for the edit networks, or an empty string when they pass.
    return model_ ? tarnelapp::validateWiFiRows(model_->editNetworks()).value_or(QString()) : QString();
}

QStringList EditUSBViewState::hourChoices() const {
    QStringList labels;
    if (!model_) return labels;
    // One label per allowed hour count, in the model's order, so a label's index is its position
    // in allowedHours.
    for (const auto hours : model_->allowedHours()) labels << worksForChoice(hours);
    return labels;
}

int EditUSBViewState::hoursIndex() const {
    if (!model_) return -1;
    const auto& hours = model_->allowedHours();
    const auto found = std::find(hours.begin(), hours.end(), model_->editHours());
    // -1 when editHours is not one of allowedHours.
    return found == hours.end() ? -1 : int(found - hours.begin());
}

bool EditUSBViewState::canUpdate() const {
    return model_ && canUpdateUSB(model_->busy(), model_->editName(), model_->editNetworks());
}

bool EditUSBViewState::showsError() const {
    return model_ && !model_->errorMessage().isEmpty();
}

void EditUSBViewState::chooseHours(int index) {
    // Indexes outside allowedHours, including negative ones, are ignored.
    if (!model_ || index < 0 || index >= int(model_->allowedHours().size())) return;
    model_->setEditHours(model_->allowedHours()[std::size_t(index)]);
}

void EditUSBViewState::addNetwork() {
    // The new row comes from withNewNetwork, which also refuses to add a row past the limit.
    if (model_ && canAddNetwork()) model_->setEditNetworks(withNewNetwork(model_->editNetworks()));
}

void EditUSBViewState::back() {
    // Leaving is blocked while the model is busy.
    if (!model_ || model_->busy()) return;
    model_->setEditingUSB(std::nullopt);
    // The raw pointer is copied into the task, so the task uses the model that was set when it
    // started even if model_ changes later.
    SetupModel* model = model_;
    model->runtime().spawn([model](tarnelapp::TaskHandle) { return model->refreshDrives(); });
}

void EditUSBViewState::eject() {
    if (model_) model_->ejectEditingUSB();
}

void EditUSBViewState::update() {
    // Saves only while canUpdate holds, so a busy state, a blank name or invalid networks never
    // reach saveEditedUSB.
    if (model_ && canUpdate()) model_->saveEditedUSB();
}

}  // namespace tarnelsetup::ui
