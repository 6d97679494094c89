// The wizard's texts and enabled rules: the footer's buttons and note, the network and drive steps' headings,
// the Options summary and rows, the disk note and the Wi-Fi row's marks. Pure functions of the values they
// are given; any thread.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "tarnelapp/network_row.h"
#include "tarnelapp/setup_mode.h"
#include "tarnelsetup/usb_drive.h"

namespace tarnelsetup::ui {

// "Cancel" on the first step of the mode's wizard (name; network when reinstalling), else "Back".
QString secondaryButtonTitle(tarnelapp::WizardStep step, tarnelapp::SetupMode mode);
// "Continue" before the drive step; there "Save Installer Image…" or "Erase and Write USB".
QString primaryButtonTitle(tarnelapp::WizardStep step, bool saveImageFileInstead);
// The drive step's footer note: the blocking reason, else the USB run's duration note; empty when none.
QString wizardNote(tarnelapp::WizardStep step, const std::optional<QString>& blockingReason,
                   bool saveImageFileInstead);
bool primaryButtonEnabled(bool canContinue, bool busy);
// The red line under the step shows only while the service is ready.
bool showsWizardError(const QString& errorMessage, bool provisioningReady);

QString networkStepTitle(tarnelapp::SetupMode mode, const QString& targetName);
QString networkStepDetail(tarnelapp::SetupMode mode);
// Up to eight Wi-Fi rows.
bool addNetworkEnabled(int rowCount);

QString driveStepTitle(bool saveImageFileInstead);
QString driveStepDetail(bool saveImageFileInstead);
// The name the drive's firmware gives, on one line and inert.
QString driveRowName(const tarnelsetup::USBDrive& drive);
// "32 GB · USB": decimal size, then the bus.
QString driveSubtitle(const tarnelsetup::USBDrive& drive);

// "Intel or AMD" for amd64, else "ARM".
QString architectureName(const std::string& architecture);
// The Computer type picker's label: "Intel or AMD (most PCs)" or "ARM".
QString computerTypeLabel(const std::string& architecture);
// "Intel or AMD · Ubuntu from Canonical · works for 1 day"; the architecture part is left out when the image
// id names no catalog row.
QString optionsSummary(const std::optional<std::string>& architecture, bool downloadUbuntu, qint64 hours);
// The chosen image's file name, or "No image chosen".
QString localImageText(const std::optional<std::filesystem::path>& localISO);
QString diskNote(bool automaticInstallArmed);

// "Use This Mac's Password" shows on a row with a name, no password yet, and the name of the network this
// computer is on (exact comparison), when the screen offers filling at all.
bool showsFillFromComputer(bool offersFill, const tarnelapp::NetworkRow& row,
                           const std::optional<QString>& currentNetwork);
QString eyeSymbol(bool passwordShown);
QString eyeLabel(bool passwordShown);

}  // namespace tarnelsetup::ui
