// Ports of a model signed in to the local fake Corvane service: the real sign-in client over an in-memory
// session store (a month left on the session) and the real provisioning clients, both trusting the test CA;
// everything else from the fakes. The sign-in browser is never opened.
#pragma once

#include "corvanememberauth/member_auth_error.h"
#include "fake_ports.h"
#include "tarnelplatform/core_ports.h"
#include "tarnelplatform/member_auth_sign_in.h"

namespace tarnelapp::testing {

class NoBrowser : public corvanememberauth::MemberAuthBrowser {
  public:
    std::string authenticate(const tarnelsetup::URL&, const std::string&, const CallbackFilter&,
                             std::stop_token) override {
        throw corvanememberauth::MemberAuthError::browserUnavailable();
    }
};

inline SetupPorts serviceSignedInPorts(const FakePorts& fakes, const std::string& origin,
                                       const std::string& token, const tarnelsetup::TransportTrust& trust) {
    auto ports = fakes.ports();
    const auto expiry =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) +
        std::chrono::hours(24 * 30);
    ports.signIn = std::make_shared<tarnelplatform::MemberAuthSignIn>(
        tarnelplatform::signInConfiguration(origin),
        std::make_shared<corvanememberauth::InMemoryMemberAuthSessionStore>(
            makeSession(origin, token, expiry)),
        trust, std::make_shared<NoBrowser>());
    ports.provisioning = tarnelplatform::coreProvisioningFactory(trust);
    return ports;
}

}  // namespace tarnelapp::testing
