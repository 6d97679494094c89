#include "tarnelsetup/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

void appendString(std::string& out, const std::string& text) {
    if (!isValidUTF8(text)) throw JSONEncodingError("text is not valid UTF-8");
    out.push_back('"');
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // The forward slash is escaped too, though JSON does not require it.
            case '/': out += "\\/"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

template <typename Json>
void append(std::string& out, const Json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: out += "null"; break;
        case nlohmann::json::value_t::boolean: out += value.template get<bool>() ? "true" : "false"; break;
        case nlohmann::json::value_t::number_integer: out += std::to_string(value.template get<std::int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned:
            out += std::to_string(value.template get<std::uint64_t>());
            break;
        case nlohmann::json::value_t::number_float: out += formatJSONNumber(value.template get<double>()); break;
        case nlohmann::json::value_t::string: appendString(out, value.template get_ref<const std::string&>()); break;
        case nlohmann::json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first) out.push_back(',');
                first = false;
                append(out, element);
            }
            out.push_back(']');
            break;
        }
        case nlohmann::json::value_t::object: {
            out.push_back('{');
            bool first = true;
            // Members come out in the container's own order: sorted keys for json, insertion order
            // for ordered_json.
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out.push_back(',');
                first = false;
                appendString(out, it.key());
                out.push_back(':');
                append(out, it.value());
            }
            out.push_back('}');
            break;
        }
        case nlohmann::json::value_t::binary:
        // These two types have no JSON text, so writing them throws instead of emitting anything.
        case nlohmann::json::value_t::discarded: throw JSONEncodingError("value has no JSON form");
    }
}

}  // namespace

std::string formatJSONNumber(double value) {
    if (!std::isfinite(value)) throw JSONEncodingError("number is not finite");
    // A whole double below 2^53 is written as an integer without a decimal point, so 2.0 becomes 2
    // and -0.0 becomes 0.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double, so 0.1
    // stays 0.1; 64 bytes holds any such result.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string writeJSON(const nlohmann::json& value) {
    std::string out;
    append(out, value);
    return out;
}

std::string writeJSON(const nlohmann::ordered_json& value) {
    std::string out;
    append(out, value);
    return out;
}

}  // namespace tarnelsetup
