/*
 * Turns a reply outside 200-299 into an httpFailure, taking its message from the body when one can
 * be found.
 */
#include "member_auth_reply.h"

#include "tarnelsetup/text.h"

namespace corvanememberauth {

std::optional<std::string> decodeMemberAuthErrorBody(std::string_view body) {
    try {
        // A body that fails to parse yields no message instead of escaping as a decoding error.
        return tarnelsetup::json_read::optionalString(tarnelsetup::parseJSON(body), "error");
    } catch (const tarnelsetup::JSONDecodingError&) {
        return std::nullopt;
    }
}

void requireSuccessStatus(const MemberAuthReply& reply) {
    // For example, 204 passes, while 199 and 300 fall through.
    if (reply.statusCode >= 200 && reply.statusCode <= 299) return;
    std::optional<std::string> message = decodeMemberAuthErrorBody(reply.body);
    if (!message && tarnelsetup::isValidUTF8(reply.body)) message = tarnelsetup::trimWhitespaceAndNewlines(reply.body);
    throw MemberAuthError::httpFailure(static_cast<int>(reply.statusCode), std::move(message));
}

}  // namespace corvanememberauth
