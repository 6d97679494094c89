// The reply rule shared by the client's three requests.
#pragma once

#include <string_view>

#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_transport.h"
#include "tarnelsetup/json_reading.h"

namespace corvanememberauth {

// Throws httpFailure for a status outside 200-299: its message is the body's "error" text, else the body as
// trimmed UTF-8 text, else none.
void requireSuccessStatus(const MemberAuthReply& reply);

// A 2xx reply decoded by `decode`; invalidResponse when it does not decode.
template <typename Decode>
auto decodeResponse(const MemberAuthReply& reply, Decode decode) {
    requireSuccessStatus(reply);
    try {
        return decode(std::string_view(reply.body));
    } catch (const tarnelsetup::JSONDecodingError&) {
        throw MemberAuthError::invalidResponse();
    }
}

}  // namespace corvanememberauth
