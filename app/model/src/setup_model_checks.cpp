// SetupModel: whether the wizard may go on, and why its final action cannot run.
#include "tarnelapp/setup_model.h"
#include "tarnelapp/wizard_checks.h"
#include "tarnelsetup/preparation_request.h"

namespace tarnelapp {

// Each listed change signal is relayed to checksChanged, so anything showing canContinue or
// blockingReason reads them again whenever one of their inputs changes. A new input to those
// checks needs its signal added to this list, or the screen keeps a stale answer. A second call
// would connect every signal again and relay each change twice.
void SetupModel::connectChecks() {
    for (const auto changed :
         {&SetupModel::wizardChanged, &SetupModel::modeChanged, &SetupModel::tarnelNameChanged,
          &SetupModel::reinstallTarnelIDChanged, &SetupModel::tarnelsChanged, &SetupModel::networksChanged,
          &SetupModel::signedInChanged, &SetupModel::provisioningReadyChanged,
          &SetupModel::downloadUbuntuChanged, &SetupModel::localISOChanged,
          &SetupModel::saveImageFileInsteadChanged, &SetupModel::selectedDriveChanged,
          &SetupModel::busyChanged}) {
        connect(this, changed, this, &SetupModel::checksChanged);
    }
}

bool SetupModel::canContinue() const {
    // On the name step only the name is validated, with an empty network list, so unfinished Wi-Fi
    // rows never hold up this step. Any exception from validation counts as not ready.
    if (wizard_ == WizardStep::name) {
        try {
            tarnelsetup::PreparationRequest::validateTarnelSettings(targetName().toStdString(), {});
            return true;
        } catch (...) {
            return false;
        }
    }
    // An empty optional from validateWiFiRows means no row has a problem.
    if (wizard_ == WizardStep::network) return !validateWiFiRows(networks_);
    // Any other step, and no step at all, needs every blocking condition cleared and no work in
    // progress.
    return !blockingReason() && !busy_;
}

std::optional<QString> SetupModel::blockingReason() const {
    // The first failing condition is the one reported. For example, a signed-in user in reinstall
    // mode who has chosen no Tarnel and plugged in no drive sees only "Choose the Tarnel to
    // reinstall."
    if (!api_ || !provisioningReady_) return QStringLiteral("Sign in to continue.");
    // In reinstall mode the name comes from the chosen Tarnel, so a missing choice is reported by
    // the reinstall check instead.
    if (mode_ == SetupMode::new_ && targetName().isEmpty()) return QStringLiteral("Name the Tarnel.");
    if (auto problem = validateWiFiRows(networks_)) return problem;
    if (mode_ == SetupMode::reinstall && !reinstallTarnel())
        return QStringLiteral("Choose the Tarnel to reinstall.");
    if (!downloadUbuntu_ && !localISO_) return QStringLiteral("Choose an Ubuntu image in Options.");
    if (!saveImageFileInstead_ && !selectedDrive_)
        return QStringLiteral("Plug in a USB drive and choose it.");
    return std::nullopt;
}

}  // namespace tarnelapp
