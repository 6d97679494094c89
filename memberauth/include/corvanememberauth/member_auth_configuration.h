// MemberAuthConfiguration: the fixed settings of one sign-in client, its validity check and the rule that
// turns an origin and an endpoint path into an endpoint URL; MemberAuthClerkConfig: the service's answer to the
// sign-in configuration request.
//
// Values and pure functions; thread-safe. decodeClerkConfig throws tarnelsetup::JSONDecodingError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tarnelsetup/url.h"

namespace corvanememberauth {

struct MemberAuthConfiguration {
    tarnelsetup::URL baseURL;
    std::string callbackScheme;
    std::string callbackHost;
    std::string clerkConfigPath;
    std::string exchangePath;
    std::string refreshPath;
    double requestTimeout = 30;  // seconds
    std::string nativeClientIdentifier;

    // An https origin with a host and no user, password, query or fragment; a callback scheme of the URL scheme
    // form; a callback host; a native client identifier of 2 to 64 of [a-z0-9_] starting with a letter; a
    // positive time-out.
    bool isValid() const;

    // The base's path and `path`, each stripped of leading and trailing "/", joined by "/" behind one "/"; the
    // query and fragment dropped. No value when the base has no scheme.
    static std::optional<tarnelsetup::URL> endpointURL(const tarnelsetup::URL& base, std::string_view path);

    bool operator==(const MemberAuthConfiguration&) const = default;
};

struct MemberAuthClerkConfig {
    std::optional<std::string> publishableKey;
    bool clerkEnabled = false;
    std::optional<std::string> signInURLString;

    // The sign-in page as a URL reference; absent when there is no string or it does not parse.
    std::optional<tarnelsetup::URL> signInURL() const;

    bool operator==(const MemberAuthClerkConfig&) const = default;
};

// Reads {"publishableKey", "clerkEnabled" (required Boolean), "signInUrl"}; other keys are ignored.
MemberAuthClerkConfig decodeClerkConfig(std::string_view json);

}  // namespace corvanememberauth
