// The project's one JSON writer. Every record that leaves the process goes through it, so all output has the
// same exact form: compact, one line, "/" written as "\/", raw UTF-8 for non-ASCII text, integral numbers
// without a fraction, other numbers in their shortest round-trip form.
//
// Key order: a nlohmann::json object keeps its keys sorted (by UTF-8 bytes), which is the sorted form the
// pairing document, the build information and the command-line output ask for; a nlohmann::ordered_json
// object keeps the order its keys were inserted in, for documents with a fixed key order.
//
// Throws JSONEncodingError for a value that has no JSON form (a non-finite number, text that is not UTF-8);
// nothing is returned for it, so a caller can never print half a record.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace tarnelsetup {

class JSONEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string writeJSON(const nlohmann::json& value);
std::string writeJSON(const nlohmann::ordered_json& value);

// Shortest text that reads back as the same double; integral values without ".0".
std::string formatJSONNumber(double value);

}  // namespace tarnelsetup
