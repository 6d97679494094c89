// NetworkRow: one editable Wi-Fi network of the wizard or of the USB editor. A row is identified by its id
// alone (new for every row); the checks it must pass before use belong to the wizard. The SSID is kept as
// typed, never trimmed. Values only.
#pragma once

#include <QString>
#include <QUuid>
#include <cstdint>

#include "tarnelsetup/wifi_network.h"

namespace tarnelapp {

struct NetworkRow {
    QUuid id = QUuid::createUuid();
    QString ssid;
    QString password;
    bool hidden = false;
    std::int64_t priority = 0;
    bool wpa3 = false;

    // "sae" for WPA3, else "wpa-psk".
    QString security() const { return wpa3 ? QStringLiteral("sae") : QStringLiteral("wpa-psk"); }

    // Identity, not content: two rows are the same row when their ids are equal.
    bool operator==(const NetworkRow& other) const { return id == other.id; }
};

// The row as a Tarnel's network, field by field (nothing trimmed); security from `wpa3`.
tarnelsetup::WiFiNetwork wifiNetwork(const NetworkRow& row);
// A fresh row (new id) for a stored network; WPA3 exactly when its security is "sae".
NetworkRow networkRow(const tarnelsetup::WiFiNetwork& network);

}  // namespace tarnelapp
