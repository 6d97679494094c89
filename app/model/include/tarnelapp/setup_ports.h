// SetupPorts: every service the setup model uses, handed to its constructor. The production set comes from
// app/platform (makeProductionPorts); tests fill it with the fakes of app/model/tests/support. A later
// service joins as one more member here, with its interface in its own header beside this one.
//
// All members must be set (the model checks nothing and dereferences them). Ports whose calls block are
// called only from the model's pool work; the others only on the main thread (each header says which).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corvanememberauth/browser_context.h"
#include "tarnelapp/app_activity.h"
#include "tarnelapp/dock_tile.h"
#include "tarnelapp/dock_badge.h"
#include "tarnelapp/drive_service.h"
#include "tarnelapp/file_picker.h"
#include "tarnelapp/image_source.h"
#include "tarnelapp/installer_usb_store.h"
#include "tarnelapp/member_sign_in.h"
#include "tarnelapp/notifier.h"
#include "tarnelapp/provisioning_client.h"
#include "tarnelapp/recovery_keys.h"
#include "tarnelapp/save_panel.h"
#include "tarnelapp/settings_store.h"
#include "tarnelapp/setup_clock.h"
#include "tarnelapp/wifi_info.h"
#include "tarnelkeyring/secret_store.h"
#include "tarnelsetup/ubuntu_image.h"

namespace tarnelapp {

// The service's own origin (the build's TARNEL_SERVICE_ORIGIN): sign-in starts there, and the workspace web
// pages live there.
inline constexpr const char* kDefaultServiceOrigin = TARNEL_SERVICE_ORIGIN;

struct SetupPorts {
    std::shared_ptr<DriveService> drives;
    std::shared_ptr<InstallerUSBStore> installerUSBs;
    ProvisioningClientFactory provisioning;
    std::shared_ptr<MemberSignIn> signIn;
    // Anchors the sign-in browser; the sign-in port holds it weakly, the model keeps it alive.
    std::shared_ptr<corvanememberauth::BrowserContext> browserContext;
    std::shared_ptr<RecoveryKeys> recoveryKeys;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<Notifier> notifier;
    std::shared_ptr<DockTile> dockTile;
    std::shared_ptr<AppActivity> activity;
    // The dock icon's ready mark; main thread.
    std::shared_ptr<DockBadge> badge;
    std::shared_ptr<SetupClock> clock;
    // This computer's Wi-Fi (current network, saved passwords); pool work only.
    std::shared_ptr<WiFiInfo> wifi;
    // The keyring that holds the remembered Wi-Fi passwords; pool work only.
    std::shared_ptr<tarnelkeyring::SecretStore> wifiSecrets;
    // The open panel for the user's own Ubuntu image; main thread.
    std::shared_ptr<FilePicker> filePicker;
    // The save panel for an installer image file; main thread.
    std::shared_ptr<SavePanel> savePanel;
    // The Ubuntu image download and the image engine of a preparation run; pool work only.
    std::shared_ptr<UbuntuImageDownload> ubuntuDownload;
    std::shared_ptr<ImageEngine> engine;
    // The release catalog; never empty.
    std::vector<tarnelsetup::UbuntuImage> catalog = tarnelsetup::UbuntuImage::catalog();
    // The working folder; its subfolders are made by their users.
    std::filesystem::path workingRoot;
    // The service origin used when the signed-in origin is not the service's own (web pages, sign-in).
    std::string serviceOrigin = kDefaultServiceOrigin;
};

}  // namespace tarnelapp
