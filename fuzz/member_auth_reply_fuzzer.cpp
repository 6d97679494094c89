// Feeds one reply of the sign-in service to the code exchange's and the refresh's reply rules: the first byte
// picks the request (even: exchange, odd: refresh), the next two are the HTTP status (big-endian), the rest
// is the body. A reply ends as a session, a refresh refusal or a MemberAuthError, never anything else; a
// session made from a reply is stored and read back as the same session.
#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_exchange_payload.h"
#include "corvanememberauth/member_session.h"
#include "fuzz_support.h"
#include "member_auth_reply.h"
#include "tarnelsetup/text.h"

namespace {

using namespace corvanememberauth;
using fuzzsupport::require;

void checkSession(const MemberAuthReply& reply) {
    std::optional<CorvaneMemberSession> session;
    try {
        session = makeSession(decodeResponse(reply, decodeExchangePayload));
    } catch (const MemberAuthError& error) {
        using Kind = MemberAuthError::Kind;
        const bool success = reply.statusCode >= 200 && reply.statusCode <= 299;
        if (!success) {
            require(error.kind() == Kind::httpFailure && error.statusCode() == reply.statusCode);
            require(!error.message() || tarnelsetup::isValidUTF8(*error.message()));
        } else {
            require(error.kind() == Kind::invalidResponse || error.kind() == Kind::invalidSession);
        }
        return;
    }
    // The token goes into a header on every refresh.
    for (unsigned char c : session->accessToken()) require(c >= 0x20 && c != 0x7f);
    // What the keyring store writes, it reads back unchanged.
    require(decodeMemberSession(encodeMemberSession(*session)) == *session);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    const bool refresh = input.byte() % 2 == 1;
    MemberAuthReply reply{input.uint16(), std::string(input.rest())};
    if (refresh) {
        if (const auto refusal = mapRefreshRefusal(static_cast<int>(reply.statusCode), reply.body)) {
            require(reply.statusCode == 401 || reply.statusCode == 429);
            return 0;
        }
        require(reply.statusCode != 401 && reply.statusCode != 429);
    }
    checkSession(reply);
    return 0;
}
