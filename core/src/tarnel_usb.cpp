/*
 * Holds the error table and exception for TarnelUSB operations, the readable title of a USB's
 * install report, and JSON conversion of its settings. Each error maps by enum value to a code and
 * a user message, and fail throws a TarnelUSBException carrying the message. toJSON writes the
 * required keys in a fixed order and the optional keys only when present. fromJSON reads them back
 * through json_read helpers, which throw on missing or mistyped required fields.
 */
#include "tarnelsetup/tarnel_usb.h"

#include <array>

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {
namespace {

struct ErrorRow {
    TarnelUSBError error;
    std::string_view code;
    std::string_view message;
};

// Row order follows TarnelUSBError's numeric values, starting from 0.
constexpr std::array<ErrorRow, 6> kRows{{
    {TarnelUSBError::gone, "gone", "The USB was unplugged. Plug it in again."},
    {TarnelUSBError::changed, "changed", "The USB or its settings changed. Open the drive again to review it."},
    {TarnelUSBError::fullWriteRequired, "fullWriteRequired",
     "This drive contains recovery or repeat-installation data. Make a new installer with a full USB write."},
    {TarnelUSBError::unconfirmed, "unconfirmed",
     "The settings were written, but this computer could not check them. Reconnect the USB and review its "
     "settings before using it."},
    {TarnelUSBError::unreadable, "unreadable", "This USB's settings can't be read. Write a new USB instead."},
    {TarnelUSBError::writeFailed, "writeFailed",
     "The new settings didn't save to the USB. Try again or write a new USB."},
}};

const ErrorRow& row(TarnelUSBError error) { return kRows[static_cast<std::size_t>(error)]; }

}  // namespace

std::string_view code(TarnelUSBError error) { return row(error).code; }

std::string_view userMessage(TarnelUSBError error) { return row(error).message; }

TarnelUSBException::TarnelUSBException(TarnelUSBError error)
    : std::runtime_error(std::string(userMessage(error))), error_(error) {}

void fail(TarnelUSBError error) { throw TarnelUSBException(error); }

// Any unrecognised phase string falls back to "Used". For "boot-complete", the title depends on
// enrollment being exactly "credentials-present".
std::string_view TarnelUSB::Report::phaseTitle() const {
    if (phase == "installing") return "Started installing";
    if (phase == "installed-awaiting-first-boot") return "Installed, waiting for its first start";
    if (phase == "install-failed") return "The install stopped";
    if (phase == "boot-starting") return "Installed and starting up";
    if (phase == "boot-complete") {
        return enrollment == "credentials-present" ? "Installed and joined Corvane" : "Installed, not yet in Corvane";
    }
    return "Used";
}

nlohmann::ordered_json TarnelUSB::Settings::toJSON() const {
    // ordered_json keeps insertion order, so the keys are written in the order set below.
    nlohmann::ordered_json out;
    out["origin"] = origin;
    out["tarnelName"] = tarnelName;
    out["ticketID"] = ticketID;
    out["pairingExpiresAt"] = pairingExpiresAt;
    out["wifiNetworks"] = wifiNetworksToJSON(wifiNetworks);
    // Absent optionals are omitted rather than written as null, which matches the optional lookups
    // in fromJSON.
    if (installation) out["installation"] = installation->toJSON();
    if (allowReinstall) out["allowReinstall"] = *allowReinstall;
    if (developmentFixture) out["developmentFixture"] = *developmentFixture;
    if (connectedTestConnection) out["connectedTestConnection"] = connectedTestConnection->toJSON();
    return out;
}

TarnelUSB::Settings TarnelUSB::Settings::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    const auto& object = json_read::object(value);
    Settings settings;
    settings.origin = requiredString(object, "origin");
    settings.tarnelName = requiredString(object, "tarnelName");
    settings.ticketID = requiredString(object, "ticketID");
    settings.pairingExpiresAt = requiredString(object, "pairingExpiresAt");
    settings.wifiNetworks = wifiNetworksFromJSON(required(object, "wifiNetworks"));
    // Nested objects are parsed only when their key is present, and a malformed one throws from
    // its own fromJSON.
    if (const auto* installation = optional(object, "installation")) {
        settings.installation = InstallationPolicy::fromJSON(*installation);
    }
    settings.allowReinstall = optionalBool(object, "allowReinstall");
    settings.developmentFixture = optionalBool(object, "developmentFixture");
    if (const auto* connection = optional(object, "connectedTestConnection")) {
        settings.connectedTestConnection = ConnectedTestConnection::fromJSON(*connection);
    }
    return settings;
}

}  // namespace tarnelsetup
