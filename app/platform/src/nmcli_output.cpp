/*
 * Parses nmcli terse output and picks values out of it. Each line is a row of colon-separated
 * fields, and a backslash keeps the next character literal. parseTerseRows turns the text into
 * rows. The other functions take those rows and find the connected Wi-Fi device, the active SSID,
 * the wireless connection UUIDs or a single value.
 */
#include "tarnelplatform/nmcli_output.h"

namespace tarnelplatform {
namespace {

// For example, wlan0:wifi:connected gives three fields, and a\:b:c gives a:b and c. A backslash at
// the very end has no next character and is kept as is.
TerseRow splitLine(std::string_view line) {
    // Starts with one empty field, so a trailing colon leaves an empty last field and a line with
    // no colon is one field.
    TerseRow fields(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '\\' && at + 1 < line.size()) {
            fields.back().push_back(line[++at]);
        } else if (c == ':') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

}  // namespace

std::vector<TerseRow> parseTerseRows(std::string_view output) {
    std::vector<TerseRow> rows;
    // Empty lines are skipped, and the last line needs no closing newline.
    while (!output.empty()) {
        const auto end = output.find('\n');
        const auto line = output.substr(0, end);
        if (!line.empty()) rows.push_back(splitLine(line));
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
    return rows;
}

std::optional<std::string> connectedWiFiDevice(const std::vector<TerseRow>& rows) {
    for (const auto& row : rows) {
        if (row.size() == 3 && row[1] == "wifi" && row[2] == "connected") return row[0];
    }
    return std::nullopt;
}

std::optional<std::string> activeSSID(const std::vector<TerseRow>& rows) {
    for (const auto& row : rows) {
        // A row with an empty SSID is passed over, so it never counts as the active network.
        if (row.size() == 2 && row[0] == "yes" && !row[1].empty()) return row[1];
    }
    return std::nullopt;
}

std::vector<std::string> wifiConnectionUUIDs(const std::vector<TerseRow>& rows) {
    std::vector<std::string> uuids;
    for (const auto& row : rows) {
        if (row.size() == 2 && row[1] == "802-11-wireless") uuids.push_back(row[0]);
    }
    return uuids;
}

std::optional<std::string> singleValue(std::string_view output) {
    const auto rows = parseTerseRows(output);
    if (rows.size() != 1) return std::nullopt;
    // Whether or not the tool escaped a ":" of the one value, its pieces are joined back.
    std::string value;
    // For example, the pieces a and b come back as a:b, and one piece comes back unchanged.
    for (std::size_t i = 0; i < rows[0].size(); ++i) value += (i ? ":" : "") + rows[0][i];
    return value;
}

}  // namespace tarnelplatform
