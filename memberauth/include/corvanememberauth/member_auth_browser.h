// MemberAuthBrowser: shows the sign-in page and hands back the callback URL that ends the sign-in.
//
// authenticate blocks its caller until the sign-in ends. It returns the callback URL exactly as it arrived
// (nothing in it is checked here; the client does that) and fails only with MemberAuthError::browserCancelled
// (the user, a time-out or `stop` ended it) or MemberAuthError::browserUnavailable (no browser could be shown,
// or another sign-in is already showing). Implementations allow one sign-in at a time.
#pragma once

#include <stop_token>
#include <string>

#include "tarnelsetup/url.h"

namespace corvanememberauth {

class MemberAuthBrowser {
public:
    virtual ~MemberAuthBrowser() = default;
    virtual std::string authenticate(const tarnelsetup::URL& url, const std::string& callbackScheme,
                                     std::stop_token stop) = 0;
};

}  // namespace corvanememberauth
