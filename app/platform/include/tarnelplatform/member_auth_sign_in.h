// MemberAuthSignIn: the model's sign-in port over the sign-in library's MemberAuthClient, unchanged in its
// behaviour, threads and failures (see member_auth_client.h), and the configuration the application signs in
// with.
#pragma once

#include <memory>
#include <string>

#include "corvanememberauth/browser_context.h"
#include "corvanememberauth/member_auth_browser.h"
#include "corvanememberauth/member_auth_client.h"
#include "corvanememberauth/member_auth_configuration.h"
#include "corvanememberauth/member_auth_session_store.h"
#include "tarnelapp/member_sign_in.h"
#include "tarnelsetup/transport_trust.h"

namespace tarnelplatform {

// The keyring service of the stored member session.
inline constexpr const char* kSessionService = "app.gocorvane.tarnel-setup.auth";

// The application's sign-in settings on `serviceOrigin` (callback "corvane-tarnel-setup://auth", 30 s
// requests, client "tarnel_setup").
corvanememberauth::MemberAuthConfiguration signInConfiguration(const std::string& serviceOrigin);

class MemberAuthSignIn : public tarnelapp::MemberSignIn {
  public:
    MemberAuthSignIn(corvanememberauth::MemberAuthConfiguration configuration,
                     std::shared_ptr<corvanememberauth::MemberAuthSessionStore> store,
                     const tarnelsetup::TransportTrust& trust,
                     std::shared_ptr<corvanememberauth::MemberAuthBrowser> browser);

    std::optional<corvanememberauth::CorvaneMemberSession> loadStoredSession() override {
        return client_.loadStoredSession();
    }
    corvanememberauth::CorvaneMemberSession signIn(std::stop_token stop) override {
        return client_.signIn(stop);
    }
    void signOut() override { client_.signOut(); }
    std::optional<corvanememberauth::CorvaneMemberSession> validSession(
        corvanememberauth::MemberAuthInstant now, double refreshWithin, std::stop_token stop) override {
        return client_.validSession(now, refreshWithin, stop);
    }

  private:
    corvanememberauth::MemberAuthClient client_;
};

}  // namespace tarnelplatform
