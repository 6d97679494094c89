/*
 * Holds the fixed codes and messages for the two error types, indexed by each type's Kind, and the
 * factories that build MemberAuthError values. Four kinds carry their own text or numbers and
 * build their description from them; the rest take the table's message. mapRefreshRefusal turns a
 * refresh reply's status and error body into a MemberAuthRefreshError, or into nothing when the
 * status is neither 401 nor 429.
 */
#include "corvanememberauth/member_auth_error.h"

#include <array>

#include "corvanememberauth/member_auth_transport.h"

namespace corvanememberauth {
namespace {

// One table row: the stable code string and the user-facing message.
struct ErrorRow {
    std::string_view code;
    std::string_view message;  // empty for the cases that show their own text
};

// Rows are looked up by the numeric value of Kind, so their order must match the order of Kind's
// enumerators. Moving a row would pair a kind with another kind's code and message.
constexpr std::array<ErrorRow, 15> kErrorRows{{
    {"invalidConfiguration", ""},
    {"callbackError", ""},
    {"httpFailure", ""},
    {"sessionStoreFailure", ""},
    {"insecureOrigin", "Corvane member sign-in requires a trusted HTTPS origin."},
    {"invalidURL", "The authentication endpoint is invalid."},
    {"authNotConfigured", "Member sign-in is not configured for this Corvane instance."},
    {"browserUnavailable", "The system browser could not start authentication."},
    {"browserCancelled", "Authentication was cancelled."},
    {"invalidCallback", "The authentication callback was invalid."},
    {"stateMismatch", "The authentication response did not match this sign-in request."},
    {"missingAuthorizationCode", "The authentication response did not contain a one-time code."},
    {"invalidResponse", "Corvane returned an invalid authentication response."},
    {"invalidSession", "Corvane returned an invalid member session."},
    {"corruptStoredSession", "The stored member session is unreadable and requires sign-in again."},
}};

// Indexed by MemberAuthRefreshError's kind in the same way, so the same ordering rule applies to
// these six rows.
constexpr std::array<ErrorRow, 6> kRefreshRows{{
    {"sessionExpired", "Your Corvane session expired. Sign in again."},
    {"sessionRevoked", "Your Corvane session was signed out. Sign in again."},
    {"membershipInactive", "Your owner or administrator access to this workspace is no longer active."},
    {"notAuthorized", "Corvane did not accept this session for this workspace. Sign in again."},
    {"rateLimited", "Too many session refresh attempts. Try again shortly."},
    {"identityMismatch", "Corvane returned a session for a different member. Sign in again."},
}};

}  // namespace

MemberAuthError::MemberAuthError(Kind kind)
    : kind_(kind), description_(kErrorRows[static_cast<std::size_t>(kind)].message) {}

MemberAuthError MemberAuthError::invalidConfiguration(std::string text) {
    MemberAuthError error(Kind::invalidConfiguration);
    // text_ keeps the text for equality; the description shows the same text.
    error.text_ = text;
    error.description_ = std::move(text);
    return error;
}

MemberAuthError MemberAuthError::callbackError(std::string text) {
    MemberAuthError error(Kind::callbackError);
    error.text_ = text;
    error.description_ = std::move(text);
    return error;
}

MemberAuthError MemberAuthError::httpFailure(int statusCode, std::optional<std::string> message) {
    MemberAuthError error(Kind::httpFailure);
    error.statusCode_ = statusCode;
    error.message_ = std::move(message);
    // httpFailure(500, nullopt) describes itself as "Corvane authentication failed (HTTP 500)."; a
    // given message is shown verbatim instead.
    error.description_ = error.message_ ? *error.message_
                                        : "Corvane authentication failed (HTTP " + std::to_string(statusCode) + ").";
    return error;
}

MemberAuthError MemberAuthError::sessionStoreFailure(std::int32_t status) {
    MemberAuthError error(Kind::sessionStoreFailure);
    error.status_ = status;
    // Status 5 reads "The device-only session could not be stored (keyring status 5)."
    error.description_ =
        "The device-only session could not be stored (keyring status " + std::to_string(status) + ").";
    return error;
}

MemberAuthError MemberAuthError::insecureOrigin() { return MemberAuthError(Kind::insecureOrigin); }
MemberAuthError MemberAuthError::invalidURL() { return MemberAuthError(Kind::invalidURL); }
MemberAuthError MemberAuthError::authNotConfigured() { return MemberAuthError(Kind::authNotConfigured); }
MemberAuthError MemberAuthError::browserUnavailable() { return MemberAuthError(Kind::browserUnavailable); }
MemberAuthError MemberAuthError::browserCancelled() { return MemberAuthError(Kind::browserCancelled); }
MemberAuthError MemberAuthError::invalidCallback() { return MemberAuthError(Kind::invalidCallback); }
MemberAuthError MemberAuthError::stateMismatch() { return MemberAuthError(Kind::stateMismatch); }
MemberAuthError MemberAuthError::missingAuthorizationCode() { return MemberAuthError(Kind::missingAuthorizationCode); }
MemberAuthError MemberAuthError::invalidResponse() { return MemberAuthError(Kind::invalidResponse); }
MemberAuthError MemberAuthError::invalidSession() { return MemberAuthError(Kind::invalidSession); }
MemberAuthError MemberAuthError::corruptStoredSession() { return MemberAuthError(Kind::corruptStoredSession); }

std::string_view MemberAuthError::code() const { return kErrorRows[static_cast<std::size_t>(kind_)].code; }

bool MemberAuthError::operator==(const MemberAuthError& other) const {
    // description_ is left out of the comparison; for the other kinds it follows from the kind and
    // the fields compared here.
    return kind_ == other.kind_ && text_ == other.text_ && statusCode_ == other.statusCode_ &&
           message_ == other.message_ && status_ == other.status_;
}

std::string_view MemberAuthRefreshError::code() const { return kRefreshRows[static_cast<std::size_t>(kind_)].code; }

const char* MemberAuthRefreshError::what() const noexcept {
    // Each message views a string literal, so data() points at a NUL-terminated string.
    return kRefreshRows[static_cast<std::size_t>(kind_)].message.data();
}

std::optional<MemberAuthRefreshError> mapRefreshRefusal(int statusCode, std::string_view body) {
    // 429 is checked first, whatever the body. Any status other than 401 and 429 gives no refusal,
    // which leaves the reply to normal decoding.
    if (statusCode == 429) return MemberAuthRefreshError::rateLimited();
    if (statusCode != 401) return std::nullopt;
    // A body that does not read, like one without "error", is a plain refusal.
    const std::optional<std::string> error = decodeMemberAuthErrorBody(body);
    // An absent error compares unequal to every text. A 401 with {"error":"token_revoked"} gives
    // sessionRevoked; {"error":"other"} gives notAuthorized.
    if (error == "token_expired") return MemberAuthRefreshError::sessionExpired();
    if (error == "token_revoked") return MemberAuthRefreshError::sessionRevoked();
    if (error == "membership_inactive") return MemberAuthRefreshError::membershipInactive();
    return MemberAuthRefreshError::notAuthorized();
}

}  // namespace corvanememberauth
