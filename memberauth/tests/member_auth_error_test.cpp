/*
 * Fixes the user-facing messages and codes of the two error types, and the mapping from refresh
 * replies to refusals. The message tables compare what() for each factory, so any wording change
 * must be mirrored here. httpFailure shows its text whenever one is given, even an empty one. When
 * the text is absent it falls back to a generic message containing the status. Equality compares
 * both status and text.
 */
#include "corvanememberauth/member_auth_error.h"

#include <gtest/gtest.h>

namespace corvanememberauth {
namespace {

TEST(MemberAuthErrorTest, MessagesTable) {
    const std::vector<std::pair<MemberAuthError, std::string>> rows{
        {MemberAuthError::invalidConfiguration("PKCE random material must not be empty."),
         "PKCE random material must not be empty."},
        {MemberAuthError::callbackError("access denied"), "access denied"},
        {MemberAuthError::httpFailure(503, std::nullopt), "Corvane authentication failed (HTTP 503)."},
        {MemberAuthError::httpFailure(400, ""), ""},
        {MemberAuthError::httpFailure(400, "bad_code"), "bad_code"},
        {MemberAuthError::sessionStoreFailure(-25300), "The device-only session could not be stored (keyring status -25300)."},
        {MemberAuthError::insecureOrigin(), "Corvane member sign-in requires a trusted HTTPS origin."},
        {MemberAuthError::invalidURL(), "The authentication endpoint is invalid."},
        {MemberAuthError::authNotConfigured(), "Member sign-in is not configured for this Corvane instance."},
        {MemberAuthError::browserUnavailable(), "The system browser could not start authentication."},
        {MemberAuthError::browserCancelled(), "Authentication was cancelled."},
        {MemberAuthError::invalidCallback(), "The authentication callback was invalid."},
        {MemberAuthError::stateMismatch(), "The authentication response did not match this sign-in request."},
        {MemberAuthError::missingAuthorizationCode(), "The authentication response did not contain a one-time code."},
        {MemberAuthError::invalidResponse(), "Corvane returned an invalid authentication response."},
        {MemberAuthError::invalidSession(), "Corvane returned an invalid member session."},
        {MemberAuthError::corruptStoredSession(), "The stored member session is unreadable and requires sign-in again."},
    };
    // error.code() labels a failing row. The last check shows that for stateMismatch the code is
    // the kind's own name.
    for (const auto& [error, message] : rows) EXPECT_EQ(error.what(), message) << error.code();
    EXPECT_EQ(MemberAuthError::httpFailure(400, "x"), MemberAuthError::httpFailure(400, "x"));
    // Errors with the same text but different statuses are unequal.
    EXPECT_FALSE(MemberAuthError::httpFailure(400, "x") == MemberAuthError::httpFailure(401, "x"));
    // Absent text and empty text count as different errors, which lets the exchange table tell a
    // non-UTF-8 body from an empty one.
    EXPECT_FALSE(MemberAuthError::httpFailure(400, std::nullopt) == MemberAuthError::httpFailure(400, ""));
    EXPECT_EQ(MemberAuthError::stateMismatch().code(), "stateMismatch");
}

// Refresh refusals have fixed messages with no status or server text, and most of them tell the
// member to sign in again.
TEST(MemberAuthErrorTest, RefreshMessagesTable) {
    const std::vector<std::pair<MemberAuthRefreshError, std::string>> rows{
        {MemberAuthRefreshError::sessionExpired(), "Your Corvane session expired. Sign in again."},
        {MemberAuthRefreshError::sessionRevoked(), "Your Corvane session was signed out. Sign in again."},
        {MemberAuthRefreshError::membershipInactive(),
         "Your owner or administrator access to this workspace is no longer active."},
        {MemberAuthRefreshError::notAuthorized(), "Corvane did not accept this session for this workspace. Sign in again."},
        {MemberAuthRefreshError::rateLimited(), "Too many session refresh attempts. Try again shortly."},
        {MemberAuthRefreshError::identityMismatch(), "Corvane returned a session for a different member. Sign in again."},
    };
    for (const auto& [error, message] : rows) EXPECT_EQ(error.what(), message) << error.code();
}

// Only 429 and 401 map to a refusal. 429 maps to rateLimited whatever the body, even one that is
// not UTF-8. 401 matches the JSON error value exactly and with case, and falls back to
// notAuthorized for a capitalised, unknown, null or missing value, or for a body that is not JSON.
// Other statuses, 403 and 200 included, give nullopt.
TEST(MemberAuthErrorTest, RefusalMappingTable) {
    struct Row {
        std::string name;
        int status;
        std::string body;
        std::optional<MemberAuthRefreshError> expected;
    };
    const std::vector<Row> rows{
        {"429 with JSON", 429, R"({"error":"token_revoked"})", MemberAuthRefreshError::rateLimited()},
        {"429 with junk", 429, "\xff", MemberAuthRefreshError::rateLimited()},
        {"401 expired", 401, R"({"error":"token_expired"})", MemberAuthRefreshError::sessionExpired()},
        {"401 revoked", 401, R"({"error":"token_revoked"})", MemberAuthRefreshError::sessionRevoked()},
        {"401 inactive", 401, R"({"error":"membership_inactive"})", MemberAuthRefreshError::membershipInactive()},
        {"401 capitals", 401, R"({"error":"TOKEN_REVOKED"})", MemberAuthRefreshError::notAuthorized()},
        {"401 other", 401, R"({"error":"nope"})", MemberAuthRefreshError::notAuthorized()},
        {"401 empty object", 401, "{}", MemberAuthRefreshError::notAuthorized()},
        {"401 null error", 401, R"({"error":null})", MemberAuthRefreshError::notAuthorized()},
        {"401 not JSON", 401, "Unauthorized", MemberAuthRefreshError::notAuthorized()},
        {"403", 403, R"({"error":"token_revoked"})", std::nullopt},
        {"500", 500, "", std::nullopt},
        {"200", 200, "{}", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(mapRefreshRefusal(row.status, row.body), row.expected) << row.name;
}

}  // namespace
}  // namespace corvanememberauth
