/*
 * Adapts wizard_texts helpers for the Wi-Fi network row in the UI, converting its Qt arguments.
 * showsFill packs the SSID and password into a NetworkRow and turns the current network QVariant
 * into an optional string.
 */
#include "tarnelsetupui/wifi_row_texts.h"

#include "tarnelsetupui/wizard_texts.h"

namespace tarnelsetup::ui {

QString WiFiRowTexts::eyeSymbol(bool passwordShown) {
    return ui::eyeSymbol(passwordShown);
}

QString WiFiRowTexts::eyeLabel(bool passwordShown) {
    return ui::eyeLabel(passwordShown);
}

bool WiFiRowTexts::showsFill(bool offersFill, const QString& ssid, const QString& password,
                             const QVariant& currentNetwork) {
    tarnelapp::NetworkRow row;
    row.ssid = ssid;
    row.password = password;
    std::optional<QString> current;
    // An invalid or null QVariant means no current network is known, so the fill offer is never
    // shown.
    if (currentNetwork.isValid() && !currentNetwork.isNull()) current = currentNetwork.toString();
    return showsFillFromComputer(offersFill, row, current);
}

}  // namespace tarnelsetup::ui
