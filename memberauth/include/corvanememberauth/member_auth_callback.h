// The callback check: the URL the browser hands back must be this sign-in's answer before its code is used.
//
// Pure functions; thread-safe. parseCallback throws MemberAuthError (invalidCallback, stateMismatch,
// callbackError or missingAuthorizationCode) at the first rule the URL breaks, in a fixed order.
#pragma once

#include <string>
#include <string_view>

#include "tarnelsetup/url.h"

namespace corvanememberauth {

struct MemberAuthCallback {
    std::string code;
    std::string state;

    bool operator==(const MemberAuthCallback&) const = default;
};

// The URL's host equals `expectedHost` ignoring case; or, when it has no host (or a blank one), its path
// without leading and trailing "/" does. So scheme://auth, scheme:auth and scheme:///auth all name "auth".
bool callbackHostMatches(const tarnelsetup::URL& url, std::string_view expectedHost);

// Whether the URL's query carries a "state" item (name in any case) whose value is exactly `expectedState`:
// the mark of a callback that answers the sign-in that sent that state, whatever else it holds.
bool callbackCarriesState(std::string_view callbackURL, std::string_view expectedState);

MemberAuthCallback parseCallback(std::string_view callbackURL, std::string_view expectedState,
                                 std::string_view callbackScheme, std::string_view callbackHost);

}  // namespace corvanememberauth
