// URL: a URI reference as parseURLComponents splits it, with what the sign-in needs on top: resolution
// against a base, query items, and rebuilding the text.
//
// Components are kept as written (still percent-encoded), so string() of a parsed URL gives back the parsed
// text (a port is written in plain decimal). Values are immutable and thread-safe; nothing throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tarnelsetup/url_components.h"

namespace tarnelsetup {

struct URLQueryItem {
    std::string name;                  // percent-decoded
    std::optional<std::string> value;  // percent-decoded; absent when the item has no "="

    bool operator==(const URLQueryItem&) const = default;
};

class URL {
public:
    // The reference in `text`, or no value when it is not a well-formed URI reference.
    static std::optional<URL> parse(std::string_view text);

    // This reference resolved against `base` (RFC 3986 section 5.2, with dot segments removed). An absolute
    // reference is used as it is apart from its dot segments. A path left starting with "//" without an
    // authority is written after "/.", so that string() reads back as the same URL. No value when `base` has
    // no scheme.
    std::optional<URL> resolvedAgainst(const URL& base) const;

    // Components as written. Absent ones have no value; an authority written as "//" has an empty host.
    const std::optional<std::string>& scheme() const { return parts_.scheme; }
    const std::optional<std::string>& user() const { return parts_.user; }
    const std::optional<std::string>& password() const { return parts_.password; }
    const std::optional<std::string>& host() const { return parts_.host; }
    const std::optional<int>& port() const { return parts_.port; }
    const std::string& path() const { return parts_.path; }
    const std::optional<std::string>& query() const { return parts_.query; }
    const std::optional<std::string>& fragment() const { return parts_.fragment; }

    // The scheme in ASCII lower case ("" when there is none).
    std::string lowercaseScheme() const;
    // The host percent-decoded; no value when there is no host or it does not decode to UTF-8.
    std::optional<std::string> decodedHost() const;
    // The query split at "&" and each item at its first "=", percent-decoded ("+" stays "+"). An empty query
    // gives no items. No value when the URL has no query or a part does not decode to UTF-8.
    std::optional<std::vector<URLQueryItem>> queryItems() const;

    // The same URL with other components; each replacement is taken as already valid for its place.
    URL withPath(std::string path) const;
    URL withQuery(std::optional<std::string> query) const;
    URL withFragment(std::optional<std::string> fragment) const;

    std::string string() const;

    bool operator==(const URL& other) const { return string() == other.string(); }

private:
    URLComponents parts_;
};

// Percent-decodes `text`; no value for a malformed escape or a result that is not UTF-8.
std::optional<std::string> percentDecoded(std::string_view text);

// Percent-encodes every byte that is not allowed in a URL path (RFC 3986 pchar or "/"); existing escapes are
// encoded again, so the result names exactly the given text.
std::string percentEncodedPath(std::string_view text);

// Percent-encodes every byte that is not allowed unencoded in a query item's name or value (RFC 3986 query
// characters other than "&", "=", "+" and "#").
std::string percentEncodedQueryPart(std::string_view text);

}  // namespace tarnelsetup
