/*
 * Converts WatchedInstall records to and from JSON text. startedAt is stored as floating-point
 * seconds counted from an epoch kReferenceUnixOffset seconds after the Unix epoch. encode writes
 * toJSON through writeJSON. decode parses the text and hands it to fromJSON, which rejects a
 * startedAt that is not finite or lies outside the allowed date range.
 */
#include "tarnelapp/watched_install.h"

#include <cmath>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"

namespace tarnelapp {

namespace {

constexpr std::int64_t kReferenceUnixOffset = 978307200;
// 0001-01-01 and 10000-01-01 as reference seconds: the range a date in the store may take.
constexpr double kEarliestReference = -63113904000.0;
constexpr double kLatestReference = 252423993600.0;

}  // namespace

double referenceSeconds(tarnelsetup::Timestamp time) {
    // Treats the count as microseconds. A count of 978307201500000 gives 1500000 micros, which is
    // 1.5 seconds.
    const auto micros = time.time_since_epoch().count() - kReferenceUnixOffset * 1000000;
    return static_cast<double>(micros) / 1e6;
}

std::optional<tarnelsetup::Timestamp> timestampFromReferenceSeconds(double seconds) {
    // NaN, infinities and values outside [kEarliestReference, kLatestReference) give nullopt. The
    // bound also keeps seconds * 1e6 well inside the int64 range.
    if (!std::isfinite(seconds) || seconds < kEarliestReference || seconds >= kLatestReference)
        return std::nullopt;
    const auto micros =
        static_cast<std::int64_t>(std::llround(seconds * 1e6)) + kReferenceUnixOffset * 1000000;
    return tarnelsetup::Timestamp(std::chrono::microseconds(micros));
}

nlohmann::ordered_json WatchedInstall::toJSON() const {
    nlohmann::ordered_json json;
    json["ticketID"] = ticketID;
    json["tarnelName"] = tarnelName;
    // Absent optional fields leave out the key instead of writing null.
    if (replacesTarnelID) json["replacesTarnelID"] = *replacesTarnelID;
    json["startedAt"] = referenceSeconds(startedAt);
    if (usbWrite) json["usbWrite"] = usbWrite->toJSON();
    if (automaticInstall) json["automaticInstall"] = *automaticInstall;
    return json;
}

WatchedInstall WatchedInstall::fromJSON(const nlohmann::json& value) {
    namespace read = tarnelsetup::json_read;
    const auto& object = read::object(value);
    WatchedInstall watched;
    watched.ticketID = read::requiredString(object, "ticketID");
    watched.tarnelName = read::requiredString(object, "tarnelName");
    watched.replacesTarnelID = read::optionalString(object, "replacesTarnelID");
    const auto startedAt =
        timestampFromReferenceSeconds(read::number(read::required(object, "startedAt"), "startedAt"));
    // A startedAt that is a number but out of range becomes a decoding error, so a stored record
    // never holds an unusable start time.
    if (!startedAt) throw tarnelsetup::JSONDecodingError("startedAt is not a date");
    watched.startedAt = *startedAt;
    if (const auto* write = read::optional(object, "usbWrite")) {
        watched.usbWrite = tarnelsetup::USBWriteResult::fromJSON(*write);
    }
    watched.automaticInstall = read::optionalBool(object, "automaticInstall");
    return watched;
}

std::string WatchedInstall::encode() const {
    return tarnelsetup::writeJSON(toJSON());
}

WatchedInstall WatchedInstall::decode(std::string_view text) {
    return fromJSON(tarnelsetup::parseJSON(text));
}

}  // namespace tarnelapp
