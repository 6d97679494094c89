/*
 * Converts between the wizard's Wi-Fi rows and the core's network value, carrying name, password,
 * hidden flag and priority across and mapping security.
 */
#include "tarnelapp/network_row.h"

namespace tarnelapp {

tarnelsetup::WiFiNetwork wifiNetwork(const NetworkRow& row) {
    return tarnelsetup::WiFiNetwork{row.ssid.toStdString(), row.password.toStdString(), row.hidden,
                                    row.priority, row.security().toStdString()};
}

NetworkRow networkRow(const tarnelsetup::WiFiNetwork& network) {
    NetworkRow row;
    row.ssid = QString::fromStdString(network.ssid);
    row.password = QString::fromStdString(network.password);
    row.hidden = network.hidden;
    row.priority = network.priority;
    // Only "sae" marks the row as WPA3; any other security value comes back as not WPA3.
    row.wpa3 = network.security == "sae";
    return row;
}

}  // namespace tarnelapp
