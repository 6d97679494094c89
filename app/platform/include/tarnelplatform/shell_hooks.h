// connectShellHooks: the desktop's events that the model follows, for as long as both ends live: each time
// the application becomes the active one, SetupModel::appDidBecomeActive; each volume change, a drive refresh
// that nothing keeps (two changes in a row run two refreshes); each change of the system's active network
// connection, SetupModel::currentWiFiNetworkMayHaveChanged. Main thread, with a running QGuiApplication.
#pragma once

#include "tarnelapp/setup_model.h"
#include "tarnelplatform/network_change_watcher.h"
#include "tarnelplatform/volume_watcher.h"

namespace tarnelplatform {

void connectShellHooks(tarnelapp::SetupModel& model, VolumeWatcher& volumes, NetworkChangeWatcher& networks);

}  // namespace tarnelplatform
