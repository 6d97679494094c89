/*
 * Keeps one optional session in memory behind a mutex, with an injected clock. save refuses any
 * session that is not usable at the clock's current time, while load and clear never check
 * anything.
 */
#include "corvanememberauth/member_auth_session_store.h"

#include "corvanememberauth/member_auth_error.h"

namespace corvanememberauth {

void requireStorable(const CorvaneMemberSession& session, MemberAuthInstant now) {
    // isUsable needs the expiry to be strictly later than `now`, so a session that expires exactly
    // now is refused.
    if (!session.isUsable(now)) throw MemberAuthError::invalidSession();
}

InMemoryMemberAuthSessionStore::InMemoryMemberAuthSessionStore(std::optional<CorvaneMemberSession> initial,
                                                               MemberAuthClock clock)
    : clock_(std::move(clock)), value_(std::move(initial)) {}

std::optional<CorvaneMemberSession> InMemoryMemberAuthSessionStore::load() {
    std::lock_guard guard(lock_);
    return value_;
}

void InMemoryMemberAuthSessionStore::save(const CorvaneMemberSession& session) {
    // The check runs before the lock is taken, so a refused save leaves the stored value as it
    // was.
    requireStorable(session, clock_());
    std::lock_guard guard(lock_);
    value_ = session;
}

void InMemoryMemberAuthSessionStore::clear() {
    std::lock_guard guard(lock_);
    value_.reset();
}

}  // namespace corvanememberauth
