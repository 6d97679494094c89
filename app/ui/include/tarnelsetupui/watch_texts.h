// The watch screen's decisions over the watched install and the Tarnel the service lists for it: the four
// install rows, the page's title, detail and step texts, the boot-menu label of a written USB and the table
// of boot-menu keys. Pure functions of their arguments ("now" included); any thread.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "corvanedesign/cv_status.h"
#include "tarnelapp/watched_install.h"
#include "tarnelsetup/provisioning_records.h"

namespace tarnelsetup::ui {

struct InstallRow {
    corvanedesign::CVStatus::Value status = corvanedesign::CVStatus::Idle;
    bool running = false;
    QString title;
    std::optional<QString> detail;
};

// Always four rows: written (or saved), installed, connected, tools set up.
std::vector<InstallRow> installRows(const std::optional<tarnelapp::WatchedInstall>& watched,
                                    const std::optional<tarnelsetup::SetupTarnel>& tarnel,
                                    const QDateTime& now);

// "1 min" for anything under two minutes, else whole minutes rounded down.
QString writeMinutesText(std::int64_t elapsedSeconds);

// The watched install's Tarnel name, or "the Tarnel" when nothing is watched.
QString watchedName(const std::optional<tarnelapp::WatchedInstall>& watched);
QString watchTitle(const std::optional<tarnelapp::WatchedInstall>& watched);
QString watchDetail(const std::optional<tarnelapp::WatchedInstall>& watched);
QString plugInStepText(const std::optional<tarnelapp::WatchedInstall>& watched);
QString bootStepText(const std::optional<tarnelapp::WatchedInstall>& watched);
QString installStepText(const std::optional<tarnelapp::WatchedInstall>& watched);
QString keepWatchingText(const std::optional<tarnelapp::WatchedInstall>& watched);
// "Show Installer in File Manager": an installer image was saved instead of written to a USB.
bool showsInstallerButton(const std::optional<tarnelapp::WatchedInstall>& watched, bool imageSaved);
// The Tarnel asks for a Tailscale login or approval on its screen.
bool showsTailscaleBanner(const std::optional<tarnelsetup::SetupTarnel>& tarnel);

// The label a written USB shows under in a PC's boot menu: "UEFI: SanDisk Cruzer" for "SanDisk Cruzer
// Media"; "UEFI: USB drive" for a blank name.
QString bootMenuEntryName(const QString& driveName);

// Maker and key, in the order the popover lists them.
const std::vector<std::pair<QString, QString>>& bootKeys();

}  // namespace tarnelsetup::ui
