// MemberAuthBrowser: shows the sign-in page and hands back the callback URL that ends the sign-in.
//
// authenticate blocks its caller until the sign-in ends. It returns the callback URL exactly as it arrived
// (nothing in it is checked here beyond `answersThisSignIn`; the client does that) and fails only with
// MemberAuthError::browserCancelled (the user, a time-out or `stop` ended it) or
// MemberAuthError::browserUnavailable (no browser could be shown, or another sign-in is already showing).
// Implementations allow one sign-in at a time.
//
// Any program can open the callback scheme, so a browser that receives callbacks from outside ends the
// sign-in only with one for which `answersThisSignIn` holds; it drops the others and keeps waiting, its
// time-out unchanged.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "tarnelsetup/url.h"

namespace corvanememberauth {

class MemberAuthBrowser {
public:
    using CallbackFilter = std::function<bool(std::string_view callbackURL)>;

    virtual ~MemberAuthBrowser() = default;
    virtual std::string authenticate(const tarnelsetup::URL& url, const std::string& callbackScheme,
                                     const CallbackFilter& answersThisSignIn, std::stop_token stop) = 0;
};

}  // namespace corvanememberauth
