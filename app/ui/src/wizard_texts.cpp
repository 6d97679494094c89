/*
 * Supplies the wording and simple enable rules for the name, network and drive steps of the setup
 * wizard: button titles, notes, step headings, drive row texts, the options summary and the
 * password eye icon. Each function depends only on its arguments. WizardViewState and WiFiRowTexts
 * call them with the model's current values.
 */
#include "tarnelsetupui/wizard_texts.h"

#include <QStringList>

#include "tarnelapp/outside_text.h"
#include "tarnelsetupui/formatting.h"

namespace tarnelsetup::ui {

using tarnelapp::oneLineName;

using tarnelapp::SetupMode;
using tarnelapp::WizardStep;

QString secondaryButtonTitle(WizardStep step, SetupMode mode) {
    // The name step, and the network step in reinstall mode, are treated as the first page. Their
    // secondary button cancels instead of going back.
    const bool first =
        step == WizardStep::name || (step == WizardStep::network && mode == SetupMode::reinstall);
    return first ? QStringLiteral("Cancel") : QStringLiteral("Back");
}

QString primaryButtonTitle(WizardStep step, bool saveImageFileInstead) {
    if (step != WizardStep::drive) return QStringLiteral("Continue");
    return saveImageFileInstead ? QStringLiteral("Save Installer Image…")
                                : QStringLiteral("Erase and Write USB");
}

QString wizardNote(WizardStep step, const std::optional<QString>& blockingReason, bool saveImageFileInstead) {
    // Only the drive step has a note. A blocking reason replaces the time note, and saving an
    // image file shows no note.
    if (step != WizardStep::drive) return {};
    if (blockingReason) return *blockingReason;
    if (!saveImageFileInstead)
        return QStringLiteral("About 10 minutes · asks for this computer's password once");
    return {};
}

bool primaryButtonEnabled(bool canContinue, bool busy) {
    return canContinue && !busy;
}

bool showsWizardError(const QString& errorMessage, bool provisioningReady) {
    // An error message stays hidden until provisioning is ready.
    return !errorMessage.isEmpty() && provisioningReady;
}

QString networkStepTitle(SetupMode mode, const QString& targetName) {
    if (mode == SetupMode::reinstall) return QStringLiteral("Reinstall ") + targetName;
    return QStringLiteral("How will ") + targetName + QStringLiteral(" connect?");
}

QString networkStepDetail(SetupMode mode) {
    if (mode == SetupMode::reinstall) {
        return QStringLiteral(
            "The PC is erased and set up again. It keeps its name and history, and its old USB "
            "stops working. First, how does it connect?");
    }
    return QStringLiteral(
        "A cable needs no setup. Wi-Fi passwords are saved on this computer, the installer and the Tarnel.");
}

bool addNetworkEnabled(int rowCount) {
    // At most eight network rows are allowed. With eight rows, adding is disabled.
    return rowCount < 8;
}

QString driveStepTitle(bool saveImageFileInstead) {
    return saveImageFileInstead ? QStringLiteral("Save an installer image")
                                : QStringLiteral("Choose the USB drive");
}

QString driveStepDetail(bool saveImageFileInstead) {
    if (saveImageFileInstead) {
        return QStringLiteral(
            "You chose a file in Options. Write it to a USB with your own tool. It holds your "
            "Wi-Fi passwords, so keep it private.");
    }
    return QStringLiteral(
        "Everything on it is erased. Drives over 2 TB and this computer's own disks aren't listed.");
}

QString driveRowName(const tarnelsetup::USBDrive& drive) {
    return oneLineName(QString::fromStdString(drive.name));
}

QString driveSubtitle(const tarnelsetup::USBDrive& drive) {
    return fileByteCountText(drive.bytes) + QStringLiteral(" · ") + QString::fromStdString(drive.bus);
}

QString architectureName(const std::string& architecture) {
    // Any architecture other than exactly "amd64" is shown as ARM.
    return architecture == "amd64" ? QStringLiteral("Intel or AMD") : QStringLiteral("ARM");
}

QString computerTypeLabel(const std::string& architecture) {
    return architecture == "amd64" ? QStringLiteral("Intel or AMD (most PCs)") : QStringLiteral("ARM");
}

QString optionsSummary(const std::optional<std::string>& architecture, bool downloadUbuntu, qint64 hours) {
    QStringList parts;
    // The architecture part is left out when it is unknown. "amd64", downloadUbuntu true and 24
    // hours give "Intel or AMD · Ubuntu from Canonical · works for " followed by hoursText(24).
    if (architecture) parts << architectureName(*architecture);
    parts << (downloadUbuntu ? QStringLiteral("Ubuntu from Canonical") : QStringLiteral("Your Ubuntu image"));
    parts << QStringLiteral("works for ") + hoursText(int(hours));
    return parts.join(QStringLiteral(" · "));
}

QString localImageText(const std::optional<std::filesystem::path>& localISO) {
    if (!localISO) return QStringLiteral("No image chosen");
    // Only the file name is shown, without its directory.
    return QString::fromStdString(localISO->filename().string());
}

QString diskNote(bool automaticInstallArmed) {
    return automaticInstallArmed
               ? QStringLiteral("The PC's internal disk is erased when it starts from this USB.")
               : QStringLiteral("You'll choose the disk on the PC's screen.");
}

bool showsFillFromComputer(bool offersFill, const tarnelapp::NetworkRow& row,
                           const std::optional<QString>& currentNetwork) {
    // All four conditions must hold. A row with SSID "Home" and no password, while this computer
    // is on "Home", offers the fill.
    return offersFill && row.password.isEmpty() && !row.ssid.isEmpty() && currentNetwork &&
           *currentNetwork == row.ssid;
}

QString eyeSymbol(bool passwordShown) {
    // These are icon symbol names. A shown password gets the slashed eye, which hides it.
    return passwordShown ? QStringLiteral("eye.slash") : QStringLiteral("eye");
}

QString eyeLabel(bool passwordShown) {
    return passwordShown ? QStringLiteral("Hide password") : QStringLiteral("Show password");
}

}  // namespace tarnelsetup::ui
