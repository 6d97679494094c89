// MemberSignIn: the member sign-in client the model uses (browser sign-in, the stored session, its renewal).
// The production one is the sign-in library's MemberAuthClient over the keyring session store.
//
// Every call may block (keyring, network, the browser): call it from pool work only. Calls may run at once;
// overlapping renewals share the client's one refresh, so no second renewal path exists. `stop` ends a
// waiting browser or transfer. Failures are the sign-in library's errors and tarnelsetup::TransferError,
// unchanged.
#pragma once

#include <optional>
#include <stop_token>

#include "corvanememberauth/member_auth_time.h"
#include "corvanememberauth/member_session.h"

namespace tarnelapp {

class MemberSignIn {
  public:
    virtual ~MemberSignIn() = default;
    // The stored session or none; throws when the store cannot be read.
    virtual std::optional<corvanememberauth::CorvaneMemberSession> loadStoredSession() = 0;
    // Browser sign-in and code exchange; the new session is stored and returned.
    virtual corvanememberauth::CorvaneMemberSession signIn(std::stop_token stop) = 0;
    // Removes the stored session; throws when the store fails.
    virtual void signOut() = 0;
    // The stored session, renewed first when it expires within `refreshWithin` seconds of `now`.
    virtual std::optional<corvanememberauth::CorvaneMemberSession> validSession(
        corvanememberauth::MemberAuthInstant now, double refreshWithin, std::stop_token stop) = 0;
};

}  // namespace tarnelapp
