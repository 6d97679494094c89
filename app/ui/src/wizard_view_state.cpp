/*
 * Connects the setup wizard page to a SetupModel. Reading state goes through WizardFacts into
 * wizardParts and the wizard_texts functions, and user choices go back through the model's
 * setters. setModel follows stateChanged through followModel and adds a separate drivesChanged
 * connection for the drive list. Index getters map model values to list positions and return -1
 * when there is no match. Index setters ignore out-of-range positions, so the lists shown and the
 * model lists must keep the same order.
 */
#include "tarnelsetupui/wizard_view_state.h"

#include <algorithm>

#include "tarnelapp/wizard_checks.h"
#include "tarnelsetupui/formatting.h"
#include "tarnelsetupui/model_signals.h"
#include "tarnelsetupui/wizard_texts.h"

namespace tarnelsetup::ui {

using tarnelapp::SetupModel;
using tarnelapp::WizardStep;

WizardViewState::WizardViewState(QObject* parent) : QObject(parent) {}

void WizardViewState::setModel(SetupModel* model) {
    if (!followModel(model_, model, this, "stateChanged()")) return;
    // Drive changes signal driveRowsChanged on their own rather than stateChanged.
    if (model_) connect(model_, &SetupModel::drivesChanged, this, &WizardViewState::driveRowsChanged);
    emit modelChanged();
    emit stateChanged();
    // All three signals fire after a model swap so that every binding re-reads.
    emit driveRowsChanged();
}

std::optional<WizardStep> WizardViewState::currentStep() const {
    return model_ ? model_->wizard() : std::nullopt;
}

WizardParts WizardViewState::parts() const {
    WizardFacts facts;
    // Without a model, the facts keep their defaults.
    if (model_) {
        facts.step = model_->wizard();
        facts.busy = model_->busy();
        facts.targetName = model_->targetName();
        facts.canContinue = model_->canContinue();
        facts.hasTarnels = !model_->tarnels().empty();
        // wifiProblem and hasNote come from this object's own getters, so the parts flags agree
        // with the texts shown.
        facts.wifiProblem = !wifiHint().isEmpty();
        facts.hasNote = !note().isEmpty();
        facts.saveImageFileInstead = model_->saveImageFileInstead();
        facts.driveCount = model_->drives().size();
        facts.showOptions = model_->showOptions();
        facts.downloadUbuntu = model_->downloadUbuntu();
        facts.automaticInstallArmed = model_->automaticInstallArmed();
    }
    return wizardParts(facts);
}

int WizardViewState::step() const {
    const auto step = currentStep();
    // The step is -1 when the wizard has no step.
    return step ? tarnelapp::rawValue(*step) : -1;
}

QString WizardViewState::secondaryTitle() const {
    const auto step = currentStep();
    // model_ is only dereferenced when a step exists, and currentStep returns a step only when
    // model_ is set.
    return step ? ui::secondaryButtonTitle(*step, model_->mode()) : QString();
}

QString WizardViewState::primaryTitle() const {
    const auto step = currentStep();
    return step ? ui::primaryButtonTitle(*step, model_->saveImageFileInstead()) : QString();
}

QString WizardViewState::note() const {
    const auto step = currentStep();
    return step ? wizardNote(*step, model_->blockingReason(), model_->saveImageFileInstead()) : QString();
}

bool WizardViewState::canContinue() const {
    return model_ && model_->canContinue();
}

bool WizardViewState::primaryEnabled() const {
    return model_ && primaryButtonEnabled(model_->canContinue(), model_->busy());
}

bool WizardViewState::showsError() const {
    return model_ && showsWizardError(model_->errorMessage(), model_->provisioningReady());
}

QString WizardViewState::networkTitle() const {
    return model_ ? networkStepTitle(model_->mode(), model_->targetName()) : QString();
}

QString WizardViewState::networkDetail() const {
    return model_ ? networkStepDetail(model_->mode()) : QString();
}

bool WizardViewState::usesWiFi() const {
    return model_ && !model_->networks().empty();
}

bool WizardViewState::addNetworkEnabled() const {
    return model_ && ui::addNetworkEnabled(int(model_->networks().size()));
}

QString WizardViewState::wifiHint() const {
    if (!model_) return {};
    // A valid set of rows gives an empty hint.
    return tarnelapp::validateWiFiRows(model_->networks()).value_or(QString());
}

QString WizardViewState::driveTitle() const {
    // With no model, the texts describe writing a USB.
    return driveStepTitle(model_ && model_->saveImageFileInstead());
}

QString WizardViewState::driveDetail() const {
    return driveStepDetail(model_ && model_->saveImageFileInstead());
}

QVariantList WizardViewState::driveRows() const {
    QVariantList rows;
    if (!model_) return rows;
    const auto& drives = model_->drives();
    for (std::size_t index = 0; index < drives.size(); ++index) {
        const auto& drive = drives[index];
        const auto name = driveRowName(drive);
        const auto subtitle = driveSubtitle(drive);
        rows.append(QVariantMap{{"name", name},
                                {"subtitle", subtitle},
                                {"accessibleName", name + QStringLiteral(", ") + subtitle},
                                {"separator", index + 1 < drives.size()}});
    }
    return rows;
}

int WizardViewState::selectedDriveIndex() const {
    if (!model_ || !model_->selectedDrive()) return -1;
    const auto& drives = model_->drives();
    // The drive is matched by equality. A selected drive that is no longer listed gives -1.
    const auto found = std::find(drives.begin(), drives.end(), *model_->selectedDrive());
    return found == drives.end() ? -1 : int(found - drives.begin());
}

QString WizardViewState::optionsSummary() const {
    if (!model_) return {};
    std::optional<std::string> architecture;
    const auto& catalog = model_->ports().catalog;
    // The image is looked up by its catalog id. If no entry matches, the architecture stays unset
    // and the summary leaves it out.
    const auto row = std::find_if(catalog.begin(), catalog.end(), [&](const auto& image) {
        return image.id == model_->imageID().toStdString();
    });
    if (row != catalog.end()) architecture = row->architecture;
    return ui::optionsSummary(architecture, model_->downloadUbuntu(), model_->activationHours());
}

QStringList WizardViewState::computerTypes() const {
    QStringList labels;
    if (!model_) return labels;
    // The labels follow catalog order, so label i matches catalog[i] as used by computerTypeIndex
    // and chooseComputerType.
    for (const auto& image : model_->ports().catalog) labels << computerTypeLabel(image.architecture);
    return labels;
}

int WizardViewState::computerTypeIndex() const {
    if (!model_) return -1;
    const auto& catalog = model_->ports().catalog;
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        if (QString::fromStdString(catalog[index].id) == model_->imageID()) return int(index);
    }
    return -1;
}

QStringList WizardViewState::hourChoices() const {
    QStringList labels;
    if (!model_) return labels;
    for (const auto hours : model_->allowedHours()) labels << hoursText(int(hours));
    return labels;
}

int WizardViewState::hoursIndex() const {
    if (!model_) return -1;
    const auto& hours = model_->allowedHours();
    // The index is -1 when the current activation hours are not among the allowed choices.
    const auto found = std::find(hours.begin(), hours.end(), model_->activationHours());
    return found == hours.end() ? -1 : int(found - hours.begin());
}

QString WizardViewState::localImageText() const {
    return ui::localImageText(model_ ? model_->localISO() : std::nullopt);
}

QString WizardViewState::diskNote() const {
    return ui::diskNote(model_ && model_->automaticInstallArmed());
}

void WizardViewState::chooseCable() {
    // Choosing cable clears every network row, which makes usesWiFi false.
    if (model_) model_->setNetworks({});
}

void WizardViewState::chooseWiFi() {
    // A first row is added only when none exist, so the rows already entered are kept.
    if (model_ && model_->networks().empty()) model_->addNetwork();
}

void WizardViewState::selectDrive(int index) {
    // An index of -1 or one past the list is ignored, and the selection stays as it was.
    if (!model_ || index < 0 || index >= int(model_->drives().size())) return;
    model_->setSelectedDrive(model_->drives()[std::size_t(index)]);
}

void WizardViewState::checkAgain() {
    if (!model_) return;
    // The task captures the model pointer, not this, as the drive refresh in the ready view does.
    SetupModel* model = model_;
    model->runtime().spawn([model](tarnelapp::TaskHandle) { return model->refreshDrives(); });
}

void WizardViewState::chooseComputerType(int index) {
    if (!model_ || index < 0 || index >= int(model_->ports().catalog.size())) return;
    model_->setImageID(QString::fromStdString(model_->ports().catalog[std::size_t(index)].id));
}

void WizardViewState::chooseHours(int index) {
    if (!model_ || index < 0 || index >= int(model_->allowedHours().size())) return;
    model_->setActivationHours(model_->allowedHours()[std::size_t(index)]);
}

void WizardViewState::setUseOwnImage(bool on) {
    // "Own image" is the inverse of downloading Ubuntu.
    if (model_) model_->setDownloadUbuntu(!on);
}

void WizardViewState::setEraseWithoutAsking(bool on) {
    // Setting the value it already has does nothing. Turning the option off also turns off
    // repeating on installer boot.
    if (!model_ || on == model_->automaticInstallArmed()) return;
    model_->setAutomaticInstallArmed(on);
    if (!on) model_->setRepeatOnInstallerBoot(false);
}

void WizardViewState::toggleOptions() {
    if (model_) model_->setShowOptions(!model_->showOptions());
}

}  // namespace tarnelsetup::ui
