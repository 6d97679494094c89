/*
 * Fake member sign-in whose answers the test sets beforehand. One mutex guards the stored session,
 * the prepared sign-in result, the sign-out failure switch, the session-check answer and the load
 * and sign-out counters. signIn and validSession pass their gates before taking the lock, so a
 * test can hold a worker there and still read or change the fake from its own thread. A successful
 * signIn becomes the stored session that later loads, checks and a sign-out see.
 */
#include "corvanememberauth/member_auth_error.h"
#include "fake_ports.h"

namespace tarnelapp::testing {

using corvanememberauth::CorvaneMemberSession;

std::optional<CorvaneMemberSession> FakeSignIn::loadStoredSession() {
    std::lock_guard guard(lock_);
    // Every load is counted, including one that finds no stored session.
    ++loads_;
    return stored_;
}

CorvaneMemberSession FakeSignIn::signIn(std::stop_token) {
    // The gate is passed outside the lock, so a held sign-in does not block the test's setters.
    signInGate_.pass();
    std::lock_guard guard(lock_);
    // A prepared error wins: when both an error and a session are set, the error is thrown and
    // nothing is stored.
    if (signInError_) std::rethrow_exception(signInError_);
    // With neither set, sign-in fails as if the user closed the browser.
    if (!signInSession_) throw corvanememberauth::MemberAuthError::browserCancelled();
    stored_ = signInSession_;
    return *signInSession_;
}

void FakeSignIn::signOut() {
    std::lock_guard guard(lock_);
    ++signOuts_;
    // The sign-out is counted even when it fails, and a failing sign-out keeps the stored session.
    if (signOutFails_) throw corvanememberauth::MemberAuthError::sessionStoreFailure(-1);
    stored_.reset();
}

std::optional<CorvaneMemberSession> FakeSignIn::validSession(corvanememberauth::MemberAuthInstant, double,
                                                             std::stop_token) {
    validSessionGate_.pass();
    std::lock_guard guard(lock_);
    // A set answer replaces the stored session on every check and is called under the lock, so it
    // must not call back into this fake: std::mutex is not recursive.
    if (validAnswer_) return validAnswer_();
    return stored_;
}

void FakeSignIn::setStored(std::optional<CorvaneMemberSession> session) {
    std::lock_guard guard(lock_);
    stored_ = std::move(session);
}

std::optional<CorvaneMemberSession> FakeSignIn::stored() const {
    std::lock_guard guard(lock_);
    return stored_;
}

void FakeSignIn::setSignInResult(std::optional<CorvaneMemberSession> session, std::exception_ptr error) {
    std::lock_guard guard(lock_);
    signInSession_ = std::move(session);
    signInError_ = std::move(error);
}

void FakeSignIn::setSignOutFails(bool fails) {
    std::lock_guard guard(lock_);
    signOutFails_ = fails;
}

void FakeSignIn::setValidSessionAnswer(std::function<std::optional<CorvaneMemberSession>()> answer) {
    std::lock_guard guard(lock_);
    validAnswer_ = std::move(answer);
}

int FakeSignIn::loads() const {
    std::lock_guard guard(lock_);
    return loads_;
}

int FakeSignIn::signOuts() const {
    std::lock_guard guard(lock_);
    return signOuts_;
}

}  // namespace tarnelapp::testing
