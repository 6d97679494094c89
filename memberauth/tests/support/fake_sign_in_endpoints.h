// FakeSignInEndpoints: the three sign-in endpoints of Corvane (plus the sign-in page) on a FakeCorvaneService,
// so the sign-in client runs end to end over real HTTPS.
//
// GET clerk-config records the state and S256 challenge and answers a sign-in page on the same origin; GET of
// that page answers 302 to "corvane-tarnel-setup://auth?state=S&code=C", as the real pages end a sign-in; POST
// exchange accepts each code once, for its state, with the verifier whose challenge was sent; POST refresh
// accepts the current token and replaces it. Sessions are for member "member-1" in workspace "workspace-1" at
// the service's origin and last thirty days; each carries a new token, or always `sessionToken` when given
// (the service's own bearer token, so the provisioning endpoints accept it). Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "tarneltesting/fake_corvane_service.h"

namespace corvanememberauth::testing {

class FakeSignInEndpoints {
public:
    explicit FakeSignInEndpoints(tarneltesting::FakeCorvaneService& service,
                                 std::optional<std::string> sessionToken = std::nullopt);

    // The one-time code issued for `state`, once its configuration request arrived.
    std::optional<std::string> codeFor(const std::string& state) const;
    // The token of the latest session issued; empty before the first exchange.
    std::string currentToken() const;
    int exchanges() const;
    int refreshes() const;

private:
    struct Pending {
        std::string challenge;
        std::string code;
    };
    std::string issueSession(std::lock_guard<std::mutex>&);

    tarneltesting::FakeCorvaneService& service_;
    std::optional<std::string> sessionToken_;
    mutable std::mutex lock_;
    std::map<std::string, Pending> pending_;
    std::string token_;
    int serial_ = 0;
    int exchanges_ = 0;
    int refreshes_ = 0;
};

}  // namespace corvanememberauth::testing
