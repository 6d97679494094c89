// MemberAuthSessionStore: where the client keeps the one current member session. InMemoryMemberAuthSessionStore
// keeps it in memory behind a lock (tests and tools; the application uses the keyring store).
//
// All operations may be called from any thread and throw MemberAuthError only. Both stores refuse with
// invalidSession a session that is invalid or already expired, so no store ever takes an unusable session.
#pragma once

#include <mutex>
#include <optional>

#include "corvanememberauth/member_auth_time.h"
#include "corvanememberauth/member_session.h"

namespace corvanememberauth {

class MemberAuthSessionStore {
public:
    virtual ~MemberAuthSessionStore() = default;
    virtual std::optional<CorvaneMemberSession> load() = 0;
    virtual void save(const CorvaneMemberSession& session) = 0;
    virtual void clear() = 0;
};

// Throws invalidSession unless `session` is valid and, when it has an expiry, expires after `now`.
void requireStorable(const CorvaneMemberSession& session, MemberAuthInstant now);

class InMemoryMemberAuthSessionStore : public MemberAuthSessionStore {
public:
    explicit InMemoryMemberAuthSessionStore(std::optional<CorvaneMemberSession> initial = std::nullopt,
                                            MemberAuthClock clock = ReferenceDateClock::now);

    // Returns the kept session as it is, even when it has expired since it was saved.
    std::optional<CorvaneMemberSession> load() override;
    void save(const CorvaneMemberSession& session) override;
    // Never fails.
    void clear() override;

private:
    MemberAuthClock clock_;
    std::mutex lock_;
    std::optional<CorvaneMemberSession> value_;
};

}  // namespace corvanememberauth
