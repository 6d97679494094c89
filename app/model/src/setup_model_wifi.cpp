// SetupModel: the remembered Wi-Fi networks over the model's ports.
#include "tarnelapp/setup_model.h"

namespace tarnelapp {

WiFiMemory SetupModel::wifiMemory() const {
    return WiFiMemory(ports_.settings, ports_.wifiSecrets, ports_.wifi);
}

}  // namespace tarnelapp
