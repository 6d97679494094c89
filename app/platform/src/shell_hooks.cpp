/*
 * Routes desktop events to the setup model: app activation calls appDidBecomeActive, volume
 * changes start a drive refresh, and network changes tell the model the Wi-Fi network may have
 * changed.
 */
#include "tarnelplatform/shell_hooks.h"

#include "tarnelplatform/desktop_ports.h"
#include "tarnelsetupui/setup_view_state.h"

namespace tarnelplatform {

void connectShellHooks(tarnelapp::SetupModel& model, VolumeWatcher& volumes, NetworkChangeWatcher& networks) {
    onApplicationActivated(&model, [&model] { model.appDidBecomeActive(); });
    // With the model as context object, Qt drops this connection when the model is destroyed.
    QObject::connect(&volumes, &VolumeWatcher::volumesChanged, &model,
                     [&model] { tarnelsetup::ui::startDriveRefresh(model); });
    QObject::connect(&networks, &NetworkChangeWatcher::activeConnectionChanged, &model,
                     &tarnelapp::SetupModel::currentWiFiNetworkMayHaveChanged);
}

}  // namespace tarnelplatform
