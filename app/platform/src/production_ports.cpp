/*
 * Assembles the production ports the app runs on. The core services cover drives, installer USBs,
 * provisioning, recovery keys, image download and the image engine. The desktop services are
 * backed by the keyring, the browser launcher, settings, notifications, the launcher entry, the
 * clock, nmcli and file dialogs. Some objects are shared: the keyring serves both the member-auth
 * sessions and the Wi-Fi secrets, and one launcher entry feeds both the dock tile and the badge.
 * The browser and the badge are kept in the result as well as inside the ports.
 */
#include "tarnelplatform/production_ports.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>

#include "corvanememberauth/keyring_member_auth_session_store.h"
#include "corvanememberauth/xdg_open_browser_launcher.h"
#include "tarnelkeyring/secret_service_store.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelplatform/dbus_notifier.h"
#include "tarnelplatform/desktop_ports.h"
#include "tarnelplatform/dialog_file_picker.h"
#include "tarnelplatform/dialog_save_panel.h"
#include "tarnelplatform/launcher_entry_badge.h"
#include "tarnelplatform/launcher_entry_dock_sink.h"
#include "tarnelplatform/member_auth_sign_in.h"
#include "tarnelplatform/nmcli_wifi_info.h"
#include "tarnelplatform/qsettings_store.h"
#include "tarnelplatform/system_clock.h"

namespace tarnelplatform {

// For example, with a cache folder of ~/.cache the root is ~/.cache/CorvaneTarnelSetup.
std::filesystem::path defaultWorkingRoot() {
    const auto caches = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return std::filesystem::path(caches.toStdString()) / "CorvaneTarnelSetup";
}

ProductionPorts makeProductionPorts(std::shared_ptr<corvanememberauth::BrowserContext> browserContext,
                                    ProductionOptions options) {
    ProductionPorts production;
    auto& ports = production.ports;
    // Set first: the recovery keys below take their scratch folder from it.
    ports.workingRoot = defaultWorkingRoot();
    ports.serviceOrigin = options.serviceOrigin;
    // The catalog keeps its default unless the options give one.
    if (options.catalog) ports.catalog = *options.catalog;
    ports.drives = std::make_shared<CoreDriveService>();
    ports.installerUSBs = std::make_shared<CoreInstallerUSBStore>();
    ports.provisioning = coreProvisioningFactory(options.trust);
    ports.recoveryKeys = std::make_shared<CoreRecoveryKeys>(ports.workingRoot / "RecoveryKeyScratch");

    auto keyring = std::make_shared<tarnelkeyring::SecretServiceStore>();
    auto sessions =
        std::make_shared<corvanememberauth::KeyringMemberAuthSessionStore>(keyring, kSessionService);
    // The launcher's desktop environment is read from this process's environ.
    auto launcher = std::make_shared<corvanememberauth::XdgOpenBrowserLauncher>(
        corvanememberauth::XdgOpenBrowserLauncher::desktopEnvironment(environ));
    production.browser = std::make_shared<corvanememberauth::SystemMemberAuthBrowser>(
        browserContext, launcher, std::make_shared<QtMainThreadExecutor>());
    // Moved only after the browser above took its copy; moving it earlier would hand the browser
    // an empty pointer.
    ports.browserContext = std::move(browserContext);
    // signInConfiguration unwraps the parsed service origin, so the origin must parse.
    ports.signIn = std::make_shared<MemberAuthSignIn>(signInConfiguration(options.serviceOrigin), sessions,
                                                      options.trust, production.browser);

    ports.settings = std::make_shared<QSettingsStore>();
    ports.notifier = std::make_shared<DBusNotifier>();
    // One launcher entry carries both the run's progress and the ready mark.
    const auto launcherEntry = std::make_shared<const LauncherEntry>(QDBusConnection::sessionBus(), options.desktopId);
    ports.dockTile = std::make_shared<LauncherEntryDockTile>(
        launcherEntry, options.dockIcon, options.dockAccent,
        [](const QImage& tile) { QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(tile))); });
    ports.activity = std::make_shared<GuiAppActivity>();
    production.badge = std::make_shared<LauncherEntryBadge>(launcherEntry);
    ports.badge = production.badge;
    ports.clock = std::make_shared<SystemClock>();
    ports.wifi = std::make_shared<NmcliWiFiInfo>();
    // The same keyring object also serves the member-auth sessions.
    ports.wifiSecrets = keyring;
    ports.filePicker = std::make_shared<DialogFilePicker>();
    ports.savePanel = std::make_shared<DialogSavePanel>();
    ports.ubuntuDownload = std::make_shared<CoreUbuntuImageDownload>();
    ports.engine = std::make_shared<CoreImageEngine>(options.toolsFolder, options.payloadFolder);
    return production;
}

}  // namespace tarnelplatform
