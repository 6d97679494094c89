/*
 * Builds the texts for the watch screen that follows a PC while it installs from the USB.
 * installRows produces four progress rows from the optional watched install and the optional
 * SetupTarnel reported by Corvane. Before the Tarnel has been reported, the last three rows are
 * placeholders. The other functions build the step instructions, the boot-menu entry name and the
 * per-maker boot key table. All of them are free functions that WatchViewState calls with the
 * model's current values.
 */
#include "tarnelsetupui/watch_texts.h"

#include "tarnelapp/outside_text.h"
#include "tarnelsetupui/formatting.h"

namespace tarnelsetup::ui {

using tarnelapp::oneLineName;

namespace {

using corvanedesign::CVStatus;

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// The first row says "USB written and checked" when a USB write is recorded, otherwise "Installer
// saved". Its detail reads like "<drive> · 3 min".
InstallRow writtenRow(const std::optional<tarnelapp::WatchedInstall>& watched) {
    if (watched && watched->usbWrite) {
        const auto& write = *watched->usbWrite;
        return {CVStatus::Working, false, QStringLiteral("USB written and checked"),
                oneLineName(qtext(write.drive)) + QStringLiteral(" · ") + writeMinutesText(write.elapsedSeconds)};
    }
    return {CVStatus::Working, false, QStringLiteral("Installer saved"), std::nullopt};
}

InstallRow toolsRow(const tarnelsetup::SetupTarnel& tarnel) {
    // The model runtime counts as failed only for the exact states "error" and "unavailable".
    const bool runtimeFailed =
        tarnel.modelRuntimeState == "error" || tarnel.modelRuntimeState == "unavailable";
    const bool toolsReady = tarnel.setupPending < 1 && tarnel.runtimeReady;
    InstallRow row;
    row.status = tarnel.error || runtimeFailed ? CVStatus::Blocked : CVStatus::Working;
    // The spinner shows only while the Tarnel is online, healthy and still setting up. An offline
    // Tarnel shows no spinner.
    row.running = tarnel.online && !tarnel.error && !runtimeFailed && !toolsReady;
    row.title = runtimeFailed ? QStringLiteral("Model runtime unavailable")
                : toolsReady  ? QStringLiteral("Tarnel tools set up")
                              : QStringLiteral("Setting up tools");
    // A reported error text takes precedence over the runtime message. When the tools are ready,
    // detail stays empty.
    if (tarnel.error) {
        row.detail = qtext(*tarnel.error);
    } else if (runtimeFailed) {
        row.detail = QStringLiteral("Check the Tarnel in Corvane.");
    } else if (!toolsReady) {
        row.detail = QStringLiteral("This can take a few minutes");
    }
    return row;
}

}  // namespace

std::vector<InstallRow> installRows(const std::optional<tarnelapp::WatchedInstall>& watched,
                                    const std::optional<tarnelsetup::SetupTarnel>& tarnel,
                                    const QDateTime& now) {
    const QString connected = QStringLiteral("Connected to Corvane");
    // Without a Tarnel, the "Installing" row spins while the connection and tools rows stay idle
    // with no detail.
    if (!tarnel) {
        return {writtenRow(watched),
                {CVStatus::Working, true, QStringLiteral("Installing"),
                 QStringLiteral("Waiting for it to reach Corvane")},
                {CVStatus::Idle, false, connected, std::nullopt},
                {CVStatus::Idle, false, QStringLiteral("Tarnel tools set up"), std::nullopt}};
    }
    // An offline Tarnel shows its last-seen time relative to now.
    const QString seen =
        tarnel->online ? QStringLiteral("Online")
                       : QStringLiteral("Last seen ") + relativeDateText(qtext(tarnel->lastSeenAt), now);
    return {writtenRow(watched),
            {CVStatus::Working, false, QStringLiteral("Installed"), std::nullopt},
            {tarnel->online ? CVStatus::Working : CVStatus::Idle, false, connected, seen},
            toolsRow(*tarnel)};
}

QString writeMinutesText(std::int64_t elapsedSeconds) {
    // Anything under a minute, including negative values, shows as 1 min. Otherwise the minutes
    // are rounded down: 119 s gives 1 min and 120 s gives 2 min.
    const std::int64_t minutes = elapsedSeconds < 60 ? 1 : elapsedSeconds / 60;
    return QString::number(minutes) + QStringLiteral(" min");
}

QString watchedName(const std::optional<tarnelapp::WatchedInstall>& watched) {
    return watched ? oneLineName(qtext(watched->tarnelName)) : QStringLiteral("the Tarnel");
}

QString watchTitle(const std::optional<tarnelapp::WatchedInstall>& watched) {
    return watched && watched->usbWrite ? QStringLiteral("The USB is ready")
                                        : QStringLiteral("The installer is ready");
}

QString watchDetail(const std::optional<tarnelapp::WatchedInstall>& watched) {
    // With no USB write recorded, the user is told to write the installer first.
    if (!watched || !watched->usbWrite) return QStringLiteral("Write it to a USB, then at the PC:");
    return watched->usbWrite->ejected
               ? QStringLiteral("Checked and ejected. Now, at the PC:")
               : QStringLiteral("Checked. Eject it in the file manager, then at the PC:");
}

QString plugInStepText(const std::optional<tarnelapp::WatchedInstall>& watched) {
    return QStringLiteral("Plug the USB into ") + watchedName(watched) + QStringLiteral(" and turn it on.");
}

QString bootStepText(const std::optional<tarnelapp::WatchedInstall>& watched) {
    if (watched && watched->usbWrite) {
        return QStringLiteral("Start it from the USB: tap F12 as it starts, then pick “") +
               bootMenuEntryName(qtext(watched->usbWrite->drive)) + QStringLiteral("”.");
    }
    return QStringLiteral("Start it from the USB. Most PCs show a boot menu if you tap F12 as they start.");
}

QString installStepText(const std::optional<tarnelapp::WatchedInstall>& watched) {
    // A missing automaticInstall value counts as false, so the manual disk-choice instructions are
    // shown.
    if (watched && watched->automaticInstall.value_or(false)) {
        return QStringLiteral(
            "Leave it. Ubuntu and Tarnel install by themselves in about 10 minutes, then the PC restarts.");
    }
    return QStringLiteral(
        "Choose the disk to erase on the PC's screen. When it says the install is done, take the USB out and "
        "restart.");
}

QString keepWatchingText(const std::optional<tarnelapp::WatchedInstall>& watched) {
    return QStringLiteral("You can close this window. Tarnel Setup keeps watching and tells you when ") +
           watchedName(watched) + QStringLiteral(" is ready.");
}

bool showsInstallerButton(const std::optional<tarnelapp::WatchedInstall>& watched, bool imageSaved) {
    // The button to reveal the saved installer shows only when an image was saved and no USB write
    // is recorded.
    return imageSaved && !(watched && watched->usbWrite);
}

bool showsTailscaleBanner(const std::optional<tarnelsetup::SetupTarnel>& tarnel) {
    // The banner appears only for the two tailscale states that need user action.
    return tarnel && (tarnel->tailscale == "needs-login" || tarnel->tailscale == "needs-approval");
}

QString bootMenuEntryName(const QString& driveName) {
    QString name = oneLineName(driveName).trimmed();
    const QString media = QStringLiteral(" Media");
    // The trailing " Media" is dropped, so "Ultra Media" becomes "UEFI: Ultra". A name that is
    // empty after trimming becomes "UEFI: USB drive".
    if (name.endsWith(media)) name.chop(media.size());
    if (name.isEmpty()) name = QStringLiteral("USB drive");
    return QStringLiteral("UEFI: ") + name;
}

const std::vector<std::pair<QString, QString>>& bootKeys() {
    // The table is built once on first use and returned by reference. Its order is the order the
    // UI lists the makers in.
    static const std::vector<std::pair<QString, QString>> keys{
        {"Dell", "F12"}, {"HP", "F9 or Esc"}, {"Lenovo", "F12 or Fn+F12"}, {"ASUS", "F8 or Esc"},
        {"Acer", "F12"}, {"MSI", "F11"},      {"Gigabyte", "F12"},         {"Intel NUC", "F10"},
    };
    return keys;
}

}  // namespace tarnelsetup::ui
