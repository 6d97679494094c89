/*
 * Converts USB write phases to and from their names, and serialises USBWriteResult to JSON and
 * reads it back with every field required.
 */
#include "tarnelsetup/usb_write.h"

#include <array>

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {
namespace {

// The names are in Phase enumerator order: phaseName indexes by value, and the reverse lookup
// turns a position back into the enum.
constexpr std::array<std::string_view, 5> kPhaseNames{"preparing", "writing", "verifying", "ejecting", "done"};

}  // namespace

std::string_view phaseName(USBWriteEvent::Phase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }

std::optional<USBWriteEvent::Phase> usbWritePhaseFromString(std::string_view text) {
    for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
        // The match is exact and case-sensitive, and unknown text gives nullopt.
        if (kPhaseNames[i] == text) return static_cast<USBWriteEvent::Phase>(i);
    }
    return std::nullopt;
}

nlohmann::ordered_json USBWriteResult::toJSON() const {
    // ordered_json keeps keys in insertion order, so the output lists the fields in this sequence.
    nlohmann::ordered_json out;
    out["drive"] = drive;
    out["bytes"] = bytes;
    out["sha256"] = sha256;
    out["verified"] = verified;
    out["ejected"] = ejected;
    out["elapsedSeconds"] = elapsedSeconds;
    return out;
}

USBWriteResult USBWriteResult::fromJSON(const nlohmann::json& value) {
    // The value must be an object before any field is read.
    const auto& object = json_read::object(value);
    USBWriteResult result;
    result.drive = json_read::requiredString(object, "drive");
    result.bytes = json_read::requiredInteger(object, "bytes");
    result.sha256 = json_read::requiredString(object, "sha256");
    result.verified = json_read::requiredBool(object, "verified");
    result.ejected = json_read::requiredBool(object, "ejected");
    result.elapsedSeconds = json_read::requiredInteger(object, "elapsedSeconds");
    return result;
}

}  // namespace tarnelsetup
