// Feeds NetworkManager's terse output to the parser and to the readers of the Wi-Fi device, the active SSID,
// the Wi-Fi connections and a single value. Property: escaping the parsed fields again and parsing that gives
// the same rows, so no value is split or joined differently from what the tool meant.
#include <string>

#include "fuzz_support.h"
#include "tarnelplatform/nmcli_output.h"

namespace {

using namespace tarnelplatform;
using fuzzsupport::require;

std::string escaped(const std::vector<TerseRow>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t field = 0; field < row.size(); ++field) {
            if (field > 0) text.push_back(':');
            for (const char c : row[field]) {
                if (c == ':' || c == '\\') text.push_back('\\');
                text.push_back(c);
            }
        }
        text.push_back('\n');
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view output(reinterpret_cast<const char*>(data), size);
    const auto rows = parseTerseRows(output);
    for (const auto& row : rows) {
        require(!row.empty());
        for (const auto& field : row) require(field.find('\n') == std::string::npos);
    }
    require(parseTerseRows(escaped(rows)) == rows);

    const auto device = connectedWiFiDevice(rows);
    const auto ssid = activeSSID(rows);
    require(!ssid || !ssid->empty());
    (void)device;
    (void)wifiConnectionUUIDs(rows);
    (void)singleValue(output);
    return 0;
}
