/*
 * Turns the JSON body of a sign-in exchange into a payload of plain strings, then checks that
 * payload and converts it into a member session. decodeExchangePayload only reads fields. Parsing
 * the URL and the date, and checking the token, happen later in makeSession, so a payload can
 * decode and still be refused there. Some wire keys differ from the field names ("studioName",
 * "baseUrl").
 */
#include "corvanememberauth/member_auth_exchange_payload.h"

#include <algorithm>

#include "corvanememberauth/member_auth_error.h"
#include "tarnelsetup/internet_date.h"
#include "tarnelsetup/json_reading.h"

namespace corvanememberauth {
namespace {

// The token goes into a request header on every refresh, where a line break or other control character could
// end or split it.
bool holdsControlCharacter(std::string_view text) {
    // The lambda takes unsigned char so that bytes at 0x80 and above, such as UTF-8 continuation
    // bytes, are not read as negative and wrongly matched. Only 0x00-0x1F and 0x7F count.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

// Only the workspace name and the role may be absent. Every other field goes through a required
// reader.
MemberAuthExchangePayload decodeExchangePayload(std::string_view json) {
    namespace json_read = tarnelsetup::json_read;
    const auto object = tarnelsetup::parseJSON(json);
    MemberAuthExchangePayload payload;
    payload.token = json_read::requiredString(object, "token");
    // The workspace name arrives under the key "studioName".
    payload.workspaceName = json_read::optionalString(object, "studioName");
    payload.baseURL = json_read::requiredString(object, "baseUrl");
    payload.workspaceID = json_read::requiredString(object, "workspaceId");
    payload.memberID = json_read::requiredString(object, "memberId");
    payload.role = json_read::optionalString(object, "role");
    payload.scopes = json_read::requiredStringArray(object, "scopes");
    // The expiry stays text here and is parsed only in makeSession.
    payload.expiresAt = json_read::requiredString(object, "expiresAt");
    return payload;
}

CorvaneMemberSession makeSession(const MemberAuthExchangePayload& payload) {
    auto baseURL = tarnelsetup::URL::parse(payload.baseURL);
    auto expiresAt = tarnelsetup::parseInternetDateTime(payload.expiresAt);
    // All three failures raise the same invalidSession error, so a caller cannot tell which check
    // refused the payload.
    if (!baseURL || !expiresAt || holdsControlCharacter(payload.token)) throw MemberAuthError::invalidSession();
    return CorvaneMemberSession(payload.token, std::move(*baseURL), {payload.memberID, payload.workspaceID},
                                payload.workspaceName, payload.role, payload.scopes, instantFromTimestamp(*expiresAt));
}

}  // namespace corvanememberauth
