// URL components (RFC 3986) and the origin rule for service addresses.
//
// parseURLComponents accepts an absolute URI or a relative reference made only of the characters RFC 3986
// allows (percent escapes must be complete); anything else gives no value. A component is "present" when its
// delimiter appears, even with nothing after it, so "https://host?" has an empty query. Pure and thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnelsetup {

struct URLComponents {
    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::optional<std::string> host;  // present only with an authority ("//"); may be empty
    std::optional<int> port;          // 0-65535
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

std::optional<URLComponents> parseURLComponents(std::string_view text);

// A secure service origin: scheme exactly "https", a non-empty host, an optional port, no user, password,
// query or fragment, and the path "" or "/".
bool isSecureOrigin(std::string_view text);

}  // namespace tarnelsetup
