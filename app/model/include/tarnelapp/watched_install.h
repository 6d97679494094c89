// WatchedInstall: the install that the application watches after a successful run, and its stored JSON form.
//
// JSON: "ticketID", "tarnelName" and "startedAt" always; "replacesTarnelID", "usbWrite" (the USB write
// result's own form) and "automaticInstall" only when present, never null. "startedAt" is a number of seconds
// since 2001-01-01 00:00:00 UTC, as the stored value has always been written. Reading requires the three keys
// with their types and throws tarnelsetup::JSONDecodingError otherwise. Values only.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tarnelsetup/clock.h"
#include "tarnelsetup/usb_write.h"

namespace tarnelapp {

struct WatchedInstall {
    std::string ticketID;
    std::string tarnelName;
    std::optional<std::string> replacesTarnelID;
    tarnelsetup::Timestamp startedAt{};
    std::optional<tarnelsetup::USBWriteResult> usbWrite;
    std::optional<bool> automaticInstall;

    bool operator==(const WatchedInstall&) const = default;

    nlohmann::ordered_json toJSON() const;
    static WatchedInstall fromJSON(const nlohmann::json& value);

    // The JSON text; throws tarnelsetup::JSONEncodingError for text that is not UTF-8.
    std::string encode() const;
    static WatchedInstall decode(std::string_view text);
};

// Seconds since 2001-01-01 00:00:00 UTC, the stored form of a date.
double referenceSeconds(tarnelsetup::Timestamp time);
// No value for a number that is not finite or lies outside the years 1 to 9999.
std::optional<tarnelsetup::Timestamp> timestampFromReferenceSeconds(double seconds);

}  // namespace tarnelapp
