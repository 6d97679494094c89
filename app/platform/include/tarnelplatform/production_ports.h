// makeProductionPorts: the setup model's ports as the application ships them: the core's USB writer and
// store, provisioning clients and recovery keys over the system's CA store and the desktop keyring, the
// member sign-in with its session in the keyring and the page in the user's browser, QSettings, D-Bus
// notifications, the boot-time clock, Qt's active state, NetworkManager's Wi-Fi, the Wi-Fi passwords in the
// keyring and the desktop's file dialog. The working folder is
// $XDG_CACHE_HOME/CorvaneTarnelSetup.
//
// Call on the main thread of a running QGuiApplication; nothing is read or written until the model uses it.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvanememberauth/browser_context.h"
#include "corvanememberauth/system_member_auth_browser.h"
#include "tarnelapp/setup_ports.h"
#include "tarnelplatform/launcher_entry_badge.h"
#include "tarnelsetup/build_information.h"
#include "tarnelsetup/transport_trust.h"

namespace tarnelplatform {

struct ProductionOptions {
    // The service origin (the test-session argument may name a local one).
    std::string serviceOrigin = tarnelapp::kDefaultServiceOrigin;
    // Extra trust for that origin (the test-session CA); the system's CA store otherwise.
    tarnelsetup::TransportTrust trust;
    // A replacement release catalog (the test-session catalog).
    std::optional<std::vector<tarnelsetup::UbuntuImage>> catalog;
    // The image tools, and the Tarnel payload the image engine puts on the installer (a test session may name
    // a fixture payload).
    std::filesystem::path toolsFolder = "/usr/bin";
    std::filesystem::path payloadFolder = tarnelsetup::installedPayloadFolder();
    // The dock progress: the desktop entry's id, the icon the bar is drawn over, and the bar's colour.
    QString desktopId = QString::fromLatin1(kDesktopId);
    QImage dockIcon;
    QColor dockAccent = QColor(0x1F, 0x8F, 0xE0);
};

// $XDG_CACHE_HOME/CorvaneTarnelSetup (~/.cache when unset).
std::filesystem::path defaultWorkingRoot();

struct ProductionPorts {
    tarnelapp::SetupPorts ports;
    // The browser of the sign-in, to which the callback router hands the callback URL.
    std::shared_ptr<corvanememberauth::SystemMemberAuthBrowser> browser;
    // The dock badge, whose attention hook the window side connects.
    std::shared_ptr<LauncherEntryBadge> badge;
};

ProductionPorts makeProductionPorts(std::shared_ptr<corvanememberauth::BrowserContext> browserContext,
                                    ProductionOptions options = {});

}  // namespace tarnelplatform
