// CorvaneMemberSession and CorvaneMemberIdentity: the signed-in member's bearer session as one immutable value,
// its stored JSON form, and the rules that say whether it may be used and whether it should be refreshed.
//
// Values only: copy freely between threads. No operation throws except decodeMemberSession, which throws
// MemberSessionDecodingError (never naming a value, since the record holds a bearer token).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "corvanememberauth/member_auth_time.h"
#include "tarnelsetup/url.h"

namespace corvanememberauth {

struct CorvaneMemberIdentity {
    std::string memberID;
    std::string workspaceID;

    // Both identifiers non-empty once Unicode white space and line breaks are trimmed.
    bool isValid() const;

    bool operator==(const CorvaneMemberIdentity&) const = default;
};

class CorvaneMemberSession {
public:
    // Seven days: a session is refreshed during the last week of its life.
    static constexpr double defaultRefreshWindow = 604800;

    // The workspace name and the role are kept as given, less any NUL character.
    CorvaneMemberSession(std::string accessToken, tarnelsetup::URL baseURL, CorvaneMemberIdentity identity,
                         std::optional<std::string> workspaceName, std::optional<std::string> role,
                         std::vector<std::string> scopes, std::optional<MemberAuthInstant> expiresAt);

    const std::string& accessToken() const { return accessToken_; }
    const tarnelsetup::URL& baseURL() const { return baseURL_; }
    const CorvaneMemberIdentity& identity() const { return identity_; }
    const std::optional<std::string>& workspaceName() const { return workspaceName_; }
    const std::optional<std::string>& role() const { return role_; }
    const std::vector<std::string>& scopes() const { return scopes_; }
    const std::optional<MemberAuthInstant>& expiresAt() const { return expiresAt_; }
    const std::string& memberID() const { return identity_.memberID; }
    const std::string& workspaceID() const { return identity_.workspaceID; }

    // Structural check, blind to the expiry: a token, a valid identity, and an https origin with a host and no
    // user, password, query or fragment.
    bool isValid() const;
    // Valid and, when an expiry is known, strictly before it.
    bool isUsable() const;
    bool isUsable(MemberAuthInstant at) const;
    bool hasSameIdentity(const CorvaneMemberIdentity& other) const { return identity_ == other; }
    // Valid, not yet expired, and expiring within `window` seconds of `now` (a negative or NaN window is 0).
    bool needsRefresh(MemberAuthInstant now, double window = defaultRefreshWindow) const;

    bool operator==(const CorvaneMemberSession&) const = default;

private:
    std::string accessToken_;
    tarnelsetup::URL baseURL_;
    CorvaneMemberIdentity identity_;
    std::optional<std::string> workspaceName_;
    std::optional<std::string> role_;
    std::vector<std::string> scopes_;
    std::optional<MemberAuthInstant> expiresAt_;
};

// True when `url` is https (in any letter case) with a host and no user, password, query or fragment; unlike
// an origin in the core's sense it may carry a base path.
bool isSecureBaseURL(const tarnelsetup::URL& url);

class MemberSessionDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored form: compact JSON, expiry as seconds since 2001-01-01, optional members left out.
std::string encodeMemberSession(const CorvaneMemberSession& session);
// Reads the stored form (and the identity's older "memberId"/"workspaceId" keys).
CorvaneMemberSession decodeMemberSession(std::string_view json);

}  // namespace corvanememberauth
