/*
 * Converts preparation events and results to and from JSON. Optional fields are written only when
 * they are set and read back as unset when missing. Required fields are read through the json_read
 * helpers.
 */
#include "tarnelsetup/preparation_event.h"

#include "tarnelsetup/json_reading.h"

namespace tarnelsetup {

nlohmann::json PreparationEvent::toJSON() const {
    nlohmann::json json{{"phase", phase}};
    if (progress) json["progress"] = *progress;
    // For example, an event with progress 0.5 and no code becomes {"phase": ..., "progress": 0.5}.
    if (code) json["code"] = *code;
    return json;
}

PreparationEvent PreparationEvent::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    PreparationEvent event;
    event.phase = requiredString(value, "phase");
    event.progress = optionalNumber(value, "progress");
    event.code = optionalString(value, "code");
    return event;
}

nlohmann::json PreparationResult::toJSON() const {
    nlohmann::json json{{"path", path}, {"sha256", sha256}, {"bytes", bytes}, {"fixture", fixture}};
    // A result with neither mode set writes only path, sha256, bytes and fixture.
    if (connectionMode) json["connectionMode"] = *connectionMode;
    if (imageMode) json["imageMode"] = *imageMode;
    return json;
}

PreparationResult PreparationResult::fromJSON(const nlohmann::json& value) {
    using namespace json_read;
    PreparationResult result;
    result.path = requiredString(value, "path");
    result.sha256 = requiredString(value, "sha256");
    result.bytes = requiredInteger(value, "bytes");
    result.fixture = requiredBool(value, "fixture");
    result.connectionMode = optionalString(value, "connectionMode");
    result.imageMode = optionalString(value, "imageMode");
    return result;
}

}  // namespace tarnelsetup
