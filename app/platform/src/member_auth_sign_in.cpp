/*
 * Builds what the member-auth sign-in needs for one service origin. signInConfiguration aims a
 * member-auth configuration at that origin, with fixed endpoint paths, names and a 30.0 value.
 * MemberAuthSignIn joins that configuration, a session store and a browser with a system transport
 * made from the given trust into one client.
 */
#include "tarnelplatform/member_auth_sign_in.h"

#include "corvanememberauth/member_auth_transport.h"

namespace tarnelplatform {

corvanememberauth::MemberAuthConfiguration signInConfiguration(const std::string& serviceOrigin) {
    // The parsed origin is unwrapped with value() and not checked here, so callers must pass an
    // origin that parses.
    return corvanememberauth::MemberAuthConfiguration{tarnelsetup::URL::parse(serviceOrigin).value(),
                                                      "corvane-tarnel-setup",
                                                      "auth",
                                                      "/v1/auth/tarnel-setup/clerk-config",
                                                      "/v1/auth/tarnel-setup/exchange",
                                                      "/v1/auth/tarnel-setup/refresh",
                                                      30.0,
                                                      "tarnel_setup"};
}

// The transport is not passed in: it is always built here as the system transport from the given
// trust.
MemberAuthSignIn::MemberAuthSignIn(corvanememberauth::MemberAuthConfiguration configuration,
                                   std::shared_ptr<corvanememberauth::MemberAuthSessionStore> store,
                                   const tarnelsetup::TransportTrust& trust,
                                   std::shared_ptr<corvanememberauth::MemberAuthBrowser> browser)
    : client_(std::move(configuration), std::move(store),
              corvanememberauth::MemberAuthTransport::system(trust), std::move(browser)) {}

}  // namespace tarnelplatform
