/*
 * Parses JSON text and reads typed values out of objects, turning every failure into a
 * JSONDecodingError with a short message. The required and optional lookups first demand an
 * object. The type readers then check the JSON type before converting. The requiredX and optionalX
 * helpers join one lookup to one reader and pass the key along for the error message.
 */
#include "tarnelsetup/json_reading.h"

#include <cmath>

namespace tarnelsetup {

nlohmann::json parseJSON(std::string_view text) {
    try {
        // Any parse exception from the library is reported as one generic message, with no
        // position.
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        throw JSONDecodingError("malformed JSON");
    }
}

namespace json_read {
namespace {

[[noreturn]] void wrongType(const char* key) { throw JSONDecodingError(std::string("wrong type for key ") + key); }

}  // namespace

const nlohmann::json& object(const nlohmann::json& value) {
    if (!value.is_object()) throw JSONDecodingError("expected an object");
    return value;
}

const nlohmann::json& required(const nlohmann::json& obj, const char* key) {
    auto it = object(obj).find(key);
    if (it == obj.end()) throw JSONDecodingError(std::string("missing key ") + key);
    return *it;
}

const nlohmann::json* optional(const nlohmann::json& obj, const char* key) {
    auto it = object(obj).find(key);
    // A key that is present with null counts as absent here, so the optional readers return
    // nullopt for it.
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string string(const nlohmann::json& value, const char* key) {
    if (!value.is_string()) wrongType(key);
    return value.get<std::string>();
}

bool boolean(const nlohmann::json& value, const char* key) {
    if (!value.is_boolean()) wrongType(key);
    return value.get<bool>();
}

std::int64_t integer(const nlohmann::json& value, const char* key) {
    if (value.is_number_integer()) {
        // An unsigned value above INT64_MAX would not fit in the result and is refused as the
        // wrong type.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            wrongType(key);
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A float counts as an integer only when it is finite, whole and below 2^53 in magnitude,
        // so 3.0 gives 3 while 3.5, 1e300 and NaN are refused.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
            return static_cast<std::int64_t>(d);
        }
    }
    // Strings, booleans, arrays, objects, null and rejected floats all end here; wrongType never
    // returns.
    wrongType(key);
}

double number(const nlohmann::json& value, const char* key) {
    if (!value.is_number()) wrongType(key);
    // Integer values pass this check too and are converted to double.
    return value.get<double>();
}

std::string requiredString(const nlohmann::json& obj, const char* key) { return string(required(obj, key), key); }
bool requiredBool(const nlohmann::json& obj, const char* key) { return boolean(required(obj, key), key); }
std::int64_t requiredInteger(const nlohmann::json& obj, const char* key) { return integer(required(obj, key), key); }

std::optional<std::string> optionalString(const nlohmann::json& obj, const char* key) {
    const auto* value = optional(obj, key);
    if (value == nullptr) return std::nullopt;
    return string(*value, key);
}

std::optional<bool> optionalBool(const nlohmann::json& obj, const char* key) {
    const auto* value = optional(obj, key);
    if (value == nullptr) return std::nullopt;
    return boolean(*value, key);
}

std::optional<std::int64_t> optionalInteger(const nlohmann::json& obj, const char* key) {
    const auto* value = optional(obj, key);
    if (value == nullptr) return std::nullopt;
    return integer(*value, key);
}

std::optional<double> optionalNumber(const nlohmann::json& obj, const char* key) {
    const auto* value = optional(obj, key);
    if (value == nullptr) return std::nullopt;
    return number(*value, key);
}

bool boolOrFalseWhenAbsent(const nlohmann::json& obj, const char* key) {
    const auto it = object(obj).find(key);
    // Unlike optional, this treats a present null as a value: it reaches boolean and is refused as
    // the wrong type.
    if (it == obj.end()) return false;
    return boolean(*it, key);
}

std::vector<std::string> requiredStringArray(const nlohmann::json& obj, const char* key) {
    const auto& value = required(obj, key);
    if (!value.is_array()) wrongType(key);
    std::vector<std::string> strings;
    // Every element must be a string; the first one that is not fails with the array's key.
    for (const auto& element : value) strings.push_back(string(element, key));
    return strings;
}

}  // namespace json_read
}  // namespace tarnelsetup
