// The service's reply to the code exchange and to the refresh, and the session made from it.
//
// Pure functions; thread-safe. decodeExchangePayload throws tarnelsetup::JSONDecodingError for a reply that
// lacks a required member; makeSession throws MemberAuthError::invalidSession when the base URL or the expiry
// cannot be read or the token holds a control character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvanememberauth/member_session.h"

namespace corvanememberauth {

struct MemberAuthExchangePayload {
    std::string token;
    std::optional<std::string> workspaceName;  // "studioName"
    std::string baseURL;                       // "baseUrl"
    std::string workspaceID;                   // "workspaceId"
    std::string memberID;                      // "memberId"
    std::optional<std::string> role;
    std::vector<std::string> scopes;
    std::string expiresAt;  // an internet date-time

    bool operator==(const MemberAuthExchangePayload&) const = default;
};

MemberAuthExchangePayload decodeExchangePayload(std::string_view json);

CorvaneMemberSession makeSession(const MemberAuthExchangePayload& payload);

}  // namespace corvanememberauth
