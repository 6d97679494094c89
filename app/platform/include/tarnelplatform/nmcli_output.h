// Reading NetworkManager's command-line tool in terse mode (-t, with its default escaping): fields are
// separated by ":", and a ":" or "\" inside a value is written "\:" or "\\". Parsing only; nmcli_wifi_info.h
// runs the tool. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelplatform {

using TerseRow = std::vector<std::string>;

// Every non-empty line of `output`, split into its unescaped fields.
std::vector<TerseRow> parseTerseRows(std::string_view output);

// From `-f DEVICE,TYPE,STATE device status`: the first Wi-Fi device that is connected.
std::optional<std::string> connectedWiFiDevice(const std::vector<TerseRow>& rows);
// From `-f ACTIVE,SSID device wifi list`: the SSID of the access point in use; nothing for none or an empty
// name.
std::optional<std::string> activeSSID(const std::vector<TerseRow>& rows);
// From `-f UUID,TYPE connection show`: the UUIDs of the Wi-Fi connections, in listed order.
std::vector<std::string> wifiConnectionUUIDs(const std::vector<TerseRow>& rows);
// From `-g FIELD ...`: the one value, unescaped; nothing when the tool printed none.
std::optional<std::string> singleValue(std::string_view output);

}  // namespace tarnelplatform
