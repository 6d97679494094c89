/*
 * Checks the URL that comes back at the end of sign-in. callbackCarriesState is the light test
 * that tells whether a delivered URL belongs to the open sign-in. parseCallback is the full check
 * run afterwards: scheme, host, no credentials or fragment, and an exact set of query names. It
 * yields the one-time code and state, or a specific MemberAuthError. Scheme, host and query names
 * are compared ignoring ASCII case; query values are compared exactly.
 */
#include "corvanememberauth/member_auth_callback.h"

#include <algorithm>
#include <optional>

#include "corvanememberauth/member_auth_error.h"
#include "tarnelsetup/text.h"

namespace corvanememberauth {
namespace {

// ASCII only: bytes outside A–Z, including those of UTF-8 sequences, pass through unchanged.
std::string asciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) { return asciiLower(a) == asciiLower(b); }

bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool callbackHostMatches(const tarnelsetup::URL& url, std::string_view expectedHost) {
    auto host = url.decodedHost();
    // A host that is absent or only white space falls through to the path. The path is matched
    // with its leading and trailing slashes removed, so a path of "/auth/" matches "auth".
    if (host && !tarnelsetup::trimWhitespaceAndNewlines(*host).empty()) return equalIgnoringCase(*host, expectedHost);
    if (url.host() && !host) return false;  // a host that does not decode names nothing
    std::string_view path = url.path();
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return equalIgnoringCase(path, expectedHost);
}

bool callbackCarriesState(std::string_view callbackURL, std::string_view expectedState) {
    auto url = tarnelsetup::URL::parse(callbackURL);
    if (!url) return false;
    auto items = url->queryItems();
    if (!items) return false;
    // Any state item, in any letter case, with exactly the expected value is enough here.
    // Duplicates and unknown names are left for parseCallback to reject. A URL that does not
    // parse, or whose query does not parse, gives false.
    return std::any_of(items->begin(), items->end(), [&](const tarnelsetup::URLQueryItem& item) {
        return asciiLower(item.name) == "state" && item.value && *item.value == expectedState;
    });
}

MemberAuthCallback parseCallback(std::string_view callbackURL, std::string_view expectedState,
                                 std::string_view callbackScheme, std::string_view callbackHost) {
    auto url = tarnelsetup::URL::parse(callbackURL);
    if (!url || !url->scheme() || !equalIgnoringCase(*url->scheme(), callbackScheme)) {
        throw MemberAuthError::invalidCallback();
    }
    if (!callbackHostMatches(*url, callbackHost)) throw MemberAuthError::invalidCallback();
    // An empty fragment (a bare "#") is accepted; a non-empty one is refused.
    if (url->user() || url->password() || (url->fragment() && !url->fragment()->empty())) {
        throw MemberAuthError::invalidCallback();
    }
    auto items = url->queryItems();
    if (!items) throw MemberAuthError::invalidCallback();
    // Names are lowered once, so every later test sees "STATE" and "State" as "state".
    for (auto& item : *items) item.name = asciiLower(item.name);
    for (const auto& item : *items) {
        // Any token-bearing name rejects the whole callback as invalidCallback before state is
        // examined, so such a callback never yields a code.
        if (isOneOf(item.name, {"token", "access_token", "refresh_token", "id_token"})) {
            throw MemberAuthError::invalidCallback();
        }
    }
    const tarnelsetup::URLQueryItem* state = nullptr;
    const tarnelsetup::URLQueryItem* code = nullptr;
    const tarnelsetup::URLQueryItem* error = nullptr;
    int states = 0, codes = 0, errors = 0;
    for (const auto& item : *items) {
        // Any name outside these four, including unknown ones, is stateMismatch. error_description
        // is allowed but never read.
        if (!isOneOf(item.name, {"state", "code", "error", "error_description"})) {
            throw MemberAuthError::stateMismatch();
        }
        if (item.name == "state") state = (++states, &item);
        if (item.name == "code") code = (++codes, &item);
        if (item.name == "error") error = (++errors, &item);
    }
    // Exactly one state and at most one code and one error. Because states is 1, `state` is
    // non-null on the next line.
    if (states != 1 || codes > 1 || errors > 1) throw MemberAuthError::stateMismatch();
    // A state item without a value (no "=") fails like a wrong value.
    if (!state->value || *state->value != expectedState) throw MemberAuthError::stateMismatch();
    // An error with an empty value is ignored and falls through to the code check. A non-empty
    // error wins even when a code is also present. '+' is turned into a space as in form encoding,
    // so "access+denied" reads "access denied".
    if (error && error->value && !error->value->empty()) {
        std::string text = *error->value;
        std::replace(text.begin(), text.end(), '+', ' ');
        throw MemberAuthError::callbackError(std::move(text));
    }
    // A code item that is missing, has no value, or is empty gives missingAuthorizationCode.
    if (!code || !code->value || code->value->empty()) throw MemberAuthError::missingAuthorizationCode();
    return MemberAuthCallback{*code->value, *state->value};
}

}  // namespace corvanememberauth
