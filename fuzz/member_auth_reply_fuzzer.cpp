// Feeds one reply of the sign-in service to the reply rules of its three requests: the first byte picks the
// request (modulo 3: exchange, refresh, sign-in configuration), the next two are the HTTP status
// (big-endian), the rest is the body. A reply ends as a session, a refresh refusal, a configuration or a
// MemberAuthError, never anything else; a session made from a reply is stored and read back as the same
// session, and the sign-in page a configuration names resolves to a URL that reads back as itself.
#include "corvanememberauth/member_auth_configuration.h"
#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_exchange_payload.h"
#include "corvanememberauth/member_session.h"
#include "fuzz_support.h"
#include "member_auth_reply.h"
#include "tarnelsetup/text.h"

namespace {

using namespace corvanememberauth;
using fuzzsupport::require;

const tarnelsetup::URL& serviceBase() {
    static const auto base = *tarnelsetup::URL::parse("https://corvane.example/app/");
    return base;
}

void requireReplyError(const MemberAuthReply& reply, const MemberAuthError& error) {
    using Kind = MemberAuthError::Kind;
    const bool success = reply.statusCode >= 200 && reply.statusCode <= 299;
    if (!success) {
        require(error.kind() == Kind::httpFailure && error.statusCode() == reply.statusCode);
        require(!error.message() || tarnelsetup::isValidUTF8(*error.message()));
    } else {
        require(error.kind() == Kind::invalidResponse || error.kind() == Kind::invalidSession);
    }
}

// The sign-in page is opened in the browser as the client resolves it against the service's address.
void checkConfiguration(const MemberAuthReply& reply) {
    MemberAuthClerkConfig config;
    try {
        config = decodeResponse(reply, decodeClerkConfig);
    } catch (const MemberAuthError& error) {
        requireReplyError(reply, error);
        return;
    }
    const auto page = config.signInURL();
    if (!page) return;
    const auto resolved = page->resolvedAgainst(serviceBase());
    require(resolved.has_value());
    const auto reread = tarnelsetup::URL::parse(resolved->string());
    require(reread && reread->string() == resolved->string());
    require(resolved->resolvedAgainst(serviceBase()) == resolved);
}

void checkSession(const MemberAuthReply& reply) {
    std::optional<CorvaneMemberSession> session;
    try {
        session = makeSession(decodeResponse(reply, decodeExchangePayload));
    } catch (const MemberAuthError& error) {
        requireReplyError(reply, error);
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
    const int request = input.byte() % 3;
    MemberAuthReply reply{input.uint16(), std::string(input.rest())};
    if (request == 2) {
        checkConfiguration(reply);
        return 0;
    }
    if (request == 1) {
        if (const auto refusal = mapRefreshRefusal(static_cast<int>(reply.statusCode), reply.body)) {
            require(reply.statusCode == 401 || reply.statusCode == 429);
            return 0;
        }
        require(reply.statusCode != 401 && reply.statusCode != 429);
    }
    checkSession(reply);
    return 0;
}
