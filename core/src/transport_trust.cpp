/*
 * Parses and prints host mappings made of four colon-separated parts: host, port, address and
 * port. parse checks the shape with a regex and then checks each port's numeric range. text
 * rebuilds the string from the parsed fields.
 */
#include "tarnelsetup/transport_trust.h"

#include <re2/re2.h>

#include <charconv>

namespace tarnelsetup {
namespace {

std::optional<int> parsePort(std::string_view text) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars must consume the whole text, and the range check refuses values like "0" or
    // "70000" that the five-digit regex lets through.
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace

std::optional<HostMapping> HostMapping::parse(std::string_view text) {
    // The address is either a name or IPv4 literal, or a bracketed IPv6 literal, as in
    // "example.org:443:[::1]:8443".
    static const re2::RE2 pattern(R"(([A-Za-z0-9.-]+):([0-9]{1,5}):([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\]):([0-9]{1,5}))");
    std::string host;
    std::string port;
    std::string address;
    std::string addressPort;
    if (!re2::RE2::FullMatch(re2::StringPiece(text.data(), text.size()), pattern, &host, &port, &address,
                             &addressPort)) {
        return std::nullopt;
    }
    auto from = parsePort(port);
    auto to = parsePort(addressPort);
    if (!from || !to) return std::nullopt;
    return HostMapping{host, *from, address, *to};
}

std::string HostMapping::text() const {
    // The ports are printed as numbers, so leading zeros are dropped: a port parsed from "00443"
    // prints as "443".
    return host + ":" + std::to_string(port) + ":" + address + ":" + std::to_string(addressPort);
}

}  // namespace tarnelsetup
