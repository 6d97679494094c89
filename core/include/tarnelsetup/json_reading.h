// Strict reading of JSON objects for the records: a required key must be present and of the right type, an
// optional key reads as absent when missing or null, unknown keys are ignored. Every failure is a
// JSONDecodingError naming the key (never its value, which may be a secret).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

namespace tarnelsetup {

class JSONDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses text as one JSON value; throws JSONDecodingError on malformed text.
nlohmann::json parseJSON(std::string_view text);

namespace json_read {

const nlohmann::json& object(const nlohmann::json& value);
const nlohmann::json& required(const nlohmann::json& object, const char* key);
// Null when the key is missing or null.
const nlohmann::json* optional(const nlohmann::json& object, const char* key);

std::string string(const nlohmann::json& value, const char* key);
bool boolean(const nlohmann::json& value, const char* key);
// Integers only: a number with a fraction is refused.
std::int64_t integer(const nlohmann::json& value, const char* key);
double number(const nlohmann::json& value, const char* key);

std::string requiredString(const nlohmann::json& object, const char* key);
bool requiredBool(const nlohmann::json& object, const char* key);
std::int64_t requiredInteger(const nlohmann::json& object, const char* key);
std::optional<std::string> optionalString(const nlohmann::json& object, const char* key);
std::optional<bool> optionalBool(const nlohmann::json& object, const char* key);
std::optional<std::int64_t> optionalInteger(const nlohmann::json& object, const char* key);
std::optional<double> optionalNumber(const nlohmann::json& object, const char* key);
// False when the key is missing; a present value, null included, must be a boolean.
bool boolOrFalseWhenAbsent(const nlohmann::json& object, const char* key);

// A JSON array of records read with Record::fromJSON, in order.
template <typename Record>
std::vector<Record> arrayOf(const nlohmann::json& value, const char* what) {
    if (!value.is_array()) throw JSONDecodingError(std::string("expected an array of ") + what);
    std::vector<Record> records;
    records.reserve(value.size());
    for (const auto& element : value) records.push_back(Record::fromJSON(element));
    return records;
}

// A required array whose every element is a string.
std::vector<std::string> requiredStringArray(const nlohmann::json& object, const char* key);

}  // namespace json_read

// A JSON array of records written with Record::toJSON, in order.
template <typename Record>
nlohmann::json arrayJSON(std::span<const Record> records) {
    auto array = nlohmann::json::array();
    for (const auto& record : records) array.push_back(record.toJSON());
    return array;
}
}  // namespace tarnelsetup
