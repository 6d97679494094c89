// WiFiInfo: this computer's own Wi-Fi, as the wizard uses it: the name of the network it is on now and the
// password it has saved for a network.
//
// Both calls block (they may ask a system service) and are made only from the model's pool work. They never
// throw and never explain: no Wi-Fi hardware, no network service, no permission or a refused secret all
// answer "nothing". The password is a secret: implementations neither log nor keep it.
#pragma once

#include <optional>
#include <string>

namespace tarnelapp {

class WiFiInfo {
  public:
    virtual ~WiFiInfo() = default;
    // The SSID of the network this computer's Wi-Fi is on now; nothing when it is on none.
    virtual std::optional<std::string> currentNetworkName() = 0;
    // The password this computer keeps for the Wi-Fi network whose SSID is `ssid` (compared exactly).
    virtual std::optional<std::string> savedPassword(const std::string& ssid) = 0;
};

}  // namespace tarnelapp
