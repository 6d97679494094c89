/*
 * Checks a member-auth configuration, builds service endpoint URLs from a base and a path, and
 * reads the service's sign-in configuration JSON. endpointURL joins the base's own path and the
 * endpoint path into one absolute path and drops any query and fragment. isValid requires a secure
 * base URL, a well-formed callback scheme, a non-empty callback host, a well-formed client
 * identifier and a positive time-out.
 */
#include "corvanememberauth/member_auth_configuration.h"

#include <re2/re2.h>

#include <cmath>

#include "corvanememberauth/member_session.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/text.h"

namespace corvanememberauth {
namespace {

std::string_view trimSlashes(std::string_view text) {
    while (!text.empty() && text.front() == '/') text.remove_prefix(1);
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return text;
}

}  // namespace

bool MemberAuthConfiguration::isValid() const {
    // Both patterns are compiled once, as function statics; fullMatch requires the whole string to
    // match.
    static const re2::RE2 kScheme("[A-Za-z][A-Za-z0-9+.-]*");
    // One lowercase letter, then 1 to 63 lowercase letters, digits or underscores, so 2 to 64
    // characters in all: "ab" passes, "a" fails.
    static const re2::RE2 kClient("[a-z][a-z0-9_]{1,63}");
    if (!isSecureBaseURL(baseURL)) return false;
    // The scheme must follow the URL scheme grammar: a letter, then letters, digits, '+', '.' or
    // '-'.
    if (callbackScheme.empty() || !tarnelsetup::fullMatch(callbackScheme, kScheme)) return false;
    if (callbackHost.empty()) return false;
    if (!tarnelsetup::fullMatch(nativeClientIdentifier, kClient)) return false;
    return requestTimeout > 0;  // NaN fails
}

std::optional<tarnelsetup::URL> MemberAuthConfiguration::endpointURL(const tarnelsetup::URL& base,
                                                                     std::string_view path) {
    // A base without a scheme gives no endpoint.
    if (!base.scheme()) return std::nullopt;
    // The base's path is already encoded; the endpoint path is plain text and is encoded for its place.
    const std::string parts[] = {std::string(trimSlashes(base.path())),
                                 tarnelsetup::percentEncodedPath(trimSlashes(path))};
    // Empty parts are skipped and single slashes join the rest. Base path "/api/" with path
    // "/exchange/" gives "/api/exchange"; both empty give "/".
    std::string joined(1, '/');
    for (const auto& part : parts) {
        if (part.empty()) continue;
        if (joined.size() > 1) joined += '/';
        joined += part;
    }
    return base.withPath(joined).withQuery(std::nullopt).withFragment(std::nullopt);
}

std::optional<tarnelsetup::URL> MemberAuthClerkConfig::signInURL() const {
    if (!signInURLString) return std::nullopt;
    // Parsed as given, not resolved against any base.
    return tarnelsetup::URL::parse(*signInURLString);
}

MemberAuthClerkConfig decodeClerkConfig(std::string_view json) {
    namespace json_read = tarnelsetup::json_read;
    const auto object = tarnelsetup::parseJSON(json);
    MemberAuthClerkConfig config;
    config.publishableKey = json_read::optionalString(object, "publishableKey");
    // clerkEnabled must be present as a bool; the key and the sign-in URL may be absent. The URL
    // is read from the key "signInUrl".
    config.clerkEnabled = json_read::requiredBool(object, "clerkEnabled");
    config.signInURLString = json_read::optionalString(object, "signInUrl");
    return config;
}

}  // namespace corvanememberauth
