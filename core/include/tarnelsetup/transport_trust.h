// TransportTrust: what an HTTPS transport trusts and where it connects, handed to the transport by whoever
// builds it (a constructor parameter).
//
// The default is what shipped programs use: the system's CA store and the real address of every host. Tests
// give a test CA file and map host names onto a server on 127.0.0.1. Certificate and host-name verification
// stay on either way; there is deliberately no way to turn them off, and nothing here is read from the
// environment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelsetup {

// Connections meant for HOST:PORT go to ADDRESS:ADDRESS_PORT instead; TLS still checks the certificate
// against HOST.
struct HostMapping {
    std::string host;
    int port = 0;
    std::string address;  // a host name, an IPv4 address or a bracketed IPv6 address
    int addressPort = 0;

    bool operator==(const HostMapping&) const = default;

    // "HOST:PORT:ADDRESS:PORT"; no value for anything else (empty parts, ports outside 1-65535, odd characters).
    static std::optional<HostMapping> parse(std::string_view text);
    std::string text() const;
};

struct TransportTrust {
    // The only trust anchors when set, in place of the system's CA store.
    std::optional<std::filesystem::path> caFile;
    std::vector<HostMapping> connectTo;

    bool operator==(const TransportTrust&) const = default;
};

}  // namespace tarnelsetup
