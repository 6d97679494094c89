// MemberAuthClient: signs a workspace member in through the browser (authorization code with PKCE S256),
// exchanges the one-time code for a session, keeps it in the session store, refreshes it and hands out a valid
// one on demand.
//
// Every operation blocks its caller (run them off the UI thread) and may run concurrently with the others.
// `stop` ends a waiting browser (browserCancelled) or a transfer (tarnelsetup::TransferError). Failures:
// MemberAuthError, MemberAuthRefreshError (refresh refused or for another member), the store's errors, and
// tarnelsetup::TransferError unchanged. A failed sign-in or refresh leaves the stored session as it was.
//
// Two promises beyond a plain client:
// - Refreshes of one session that overlap share one request and one save; every caller gets its result. The
//   request runs under the first caller's `stop`: a later caller's own `stop` does not end its wait, and the
//   first caller's cancellation reaches every caller.
// - signOut() wins over work in flight: a sign-in or refresh that began before it never saves afterwards (the
//   sign-in ends with browserCancelled, the refresh with MemberAuthRefreshError::sessionRevoked).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "corvanememberauth/member_auth_browser.h"
#include "corvanememberauth/member_auth_configuration.h"
#include "corvanememberauth/member_auth_session_store.h"
#include "corvanememberauth/member_auth_time.h"
#include "corvanememberauth/member_auth_transport.h"
#include "corvanememberauth/member_session.h"

namespace corvanememberauth {

template <typename T>
class SingleFlight;

class MemberAuthClient {
public:
    MemberAuthClient(MemberAuthConfiguration configuration, std::shared_ptr<MemberAuthSessionStore> sessionStore,
                     MemberAuthTransport transport, std::shared_ptr<MemberAuthBrowser> browser,
                     MemberAuthClock clock = ReferenceDateClock::now);
    ~MemberAuthClient();
    MemberAuthClient(const MemberAuthClient&) = delete;
    MemberAuthClient& operator=(const MemberAuthClient&) = delete;

    const MemberAuthConfiguration& configuration() const { return configuration_; }

    // What the store's load returns, errors included.
    std::optional<CorvaneMemberSession> loadStoredSession();
    CorvaneMemberSession signIn(std::stop_token stop = {});
    // A fresh session for the same member and workspace, saved and returned.
    CorvaneMemberSession refresh(const CorvaneMemberSession& current, std::stop_token stop = {});
    // The stored session, refreshed first when it expires within `refreshWithin` seconds of `now`; no value (and
    // no request) when nothing is stored. Usability is the caller's check.
    std::optional<CorvaneMemberSession> validSession(MemberAuthInstant now, double refreshWithin,
                                                     std::stop_token stop = {});
    // Clears the store; no request is sent.
    void signOut();

    // The sign-in page from the service's string, resolved against the configured origin; no value unless it
    // is https with a host.
    std::optional<tarnelsetup::URL> resolveSignInURL(const std::string& signInURLString) const;

private:
    MemberAuthClerkConfig fetchClerkConfig(const std::string& state, const std::string& codeChallenge,
                                           std::stop_token stop);
    CorvaneMemberSession exchange(const std::string& code, const std::string& state, const std::string& codeVerifier,
                                  std::stop_token stop);
    CorvaneMemberSession sendRefresh(const CorvaneMemberSession& current, std::stop_token stop);
    MemberAuthReply send(MemberAuthRequest request, std::stop_token stop);
    std::uint64_t currentGeneration();
    // Saves unless signOut() ran since `generation` was read; false when it did.
    bool saveIfStillSignedIn(const CorvaneMemberSession& session, std::uint64_t generation);

    const MemberAuthConfiguration configuration_;
    const std::shared_ptr<MemberAuthSessionStore> sessionStore_;
    const MemberAuthTransport transport_;
    const std::shared_ptr<MemberAuthBrowser> browser_;
    const MemberAuthClock clock_;

    // Held around a save and its generation check, and around sign-out's raise and clear, so no save can land
    // between the two halves of either.
    std::mutex saveLock_;
    std::uint64_t generation_ = 0;

    std::unique_ptr<SingleFlight<CorvaneMemberSession>> refreshes_;
};

}  // namespace corvanememberauth
