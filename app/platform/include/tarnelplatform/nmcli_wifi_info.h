// NmcliWiFiInfo: this computer's Wi-Fi from NetworkManager, through its command-line tool (/usr/bin/nmcli)
// run with argument arrays, a fixed environment and terse output.
//
// The current network is the SSID in use on the first connected Wi-Fi device. The saved password is the PSK
// of the first Wi-Fi connection whose SSID (not its connection name, which may differ) equals the name
// exactly; only that connection's secret is asked for. No tool, no NetworkManager, no Wi-Fi device, a refused
// secret or a run that does not end within 20 seconds all answer nothing. Secrets are neither logged nor
// kept.
//
// Blocks while the tool runs; any thread, concurrently (each call runs its own children).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tarnelapp/wifi_info.h"

namespace tarnelplatform {

class NmcliWiFiInfo : public tarnelapp::WiFiInfo {
  public:
    explicit NmcliWiFiInfo(std::filesystem::path nmcli = "/usr/bin/nmcli");

    std::optional<std::string> currentNetworkName() override;
    std::optional<std::string> savedPassword(const std::string& ssid) override;

  private:
    // The tool's standard output when it exits with 0.
    std::optional<std::string> run(const std::vector<std::string>& arguments) const;

    std::filesystem::path nmcli_;
};

}  // namespace tarnelplatform
