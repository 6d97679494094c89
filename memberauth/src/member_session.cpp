/*
 * Holds a member session, decides whether it is usable or due for a refresh, and converts it to
 * and from JSON text. The constructor only strips NULs from the optional names and checks nothing.
 * isValid, isUsable and needsRefresh apply the rules each time they are asked. Encoding writes
 * "memberID" and "workspaceID". Decoding also accepts the older "memberId" and "workspaceId", and
 * every JSON decoding error becomes a MemberSessionDecodingError.
 */
#include "corvanememberauth/member_session.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/json_writer.h"
#include "tarnelsetup/text.h"

namespace corvanememberauth {
namespace {

namespace json_read = tarnelsetup::json_read;

// For example, " " and "\n" count as blank.
bool isBlank(std::string_view text) { return tarnelsetup::trimWhitespaceAndNewlines(text).empty(); }

// A NUL ends the text for every C interface the name later passes through; the rest is kept as received.
std::optional<std::string> withoutNUL(std::optional<std::string> text) {
    // Every NUL is removed: "a\0b" becomes "ab". An absent value stays absent.
    if (text) std::erase(*text, '\0');
    return text;
}

// The current key, else the older one, which is then required. A current key of the wrong type is an error.
std::string identityField(const nlohmann::json& object, const char* key, const char* legacyKey) {
    // Once the current key is present, the older key is never consulted, even when reading the
    // current one fails.
    if (json_read::optional(object, key) != nullptr) return json_read::requiredString(object, key);
    return json_read::requiredString(object, legacyKey);
}

}  // namespace

bool CorvaneMemberIdentity::isValid() const { return !isBlank(memberID) && !isBlank(workspaceID); }

CorvaneMemberSession::CorvaneMemberSession(std::string accessToken, tarnelsetup::URL baseURL,
                                           CorvaneMemberIdentity identity, std::optional<std::string> workspaceName,
                                           std::optional<std::string> role, std::vector<std::string> scopes,
                                           std::optional<MemberAuthInstant> expiresAt)
    : accessToken_(std::move(accessToken)),
      baseURL_(std::move(baseURL)),
      identity_(std::move(identity)),
      workspaceName_(withoutNUL(std::move(workspaceName))),
      role_(withoutNUL(std::move(role))),
      scopes_(std::move(scopes)),
      expiresAt_(expiresAt) {}

bool isSecureBaseURL(const tarnelsetup::URL& url) {
    if (url.lowercaseScheme() != "https") return false;
    if (!url.host() || url.host()->empty()) return false;
    return !url.user() && !url.password() && !url.query() && !url.fragment();
}

bool CorvaneMemberSession::isValid() const {
    return !isBlank(accessToken_) && identity_.isValid() && isSecureBaseURL(baseURL_);
}

bool CorvaneMemberSession::isUsable() const { return isUsable(ReferenceDateClock::now()); }

bool CorvaneMemberSession::isUsable(MemberAuthInstant at) const {
    // A session without an expiry never runs out here. One that expires exactly at `at` is not
    // usable.
    return isValid() && (!expiresAt_ || *expiresAt_ > at);
}

bool CorvaneMemberSession::needsRefresh(MemberAuthInstant now, double window) const {
    // No refresh is offered for an invalid session, one with no expiry, or one already at or past
    // its expiry.
    if (!isValid() || !expiresAt_ || !(now < *expiresAt_)) return false;
    // A negative window becomes 0.
    double effective = window >= 0 ? window : 0;  // NaN fails the comparison too
    // For example, with expiry 1000 and now 700, a window of 300 gives 1000 <= 1000 and asks for a
    // refresh, while 299 does not. A window of 0 never does, since now is already below the
    // expiry.
    return *expiresAt_ <= now + ReferenceDateClock::duration(effective);
}

std::string encodeMemberSession(const CorvaneMemberSession& session) {
    nlohmann::json object{
        {"accessToken", session.accessToken()},
        {"baseURL", session.baseURL().string()},
        {"identity", {{"memberID", session.memberID()}, {"workspaceID", session.workspaceID()}}},
        {"scopes", session.scopes()},
    };
    if (session.workspaceName()) object["workspaceName"] = *session.workspaceName();
    if (session.role()) object["role"] = *session.role();
    // The expiry is written as a number of seconds since the reference epoch, the same form that
    // decoding reads back.
    if (session.expiresAt()) object["expiresAt"] = referenceSeconds(*session.expiresAt());
    return tarnelsetup::writeJSON(object);
}

CorvaneMemberSession decodeMemberSession(std::string_view text) {
    try {
        const auto object = tarnelsetup::parseJSON(text);
        // "identity" must be present and must be a JSON object.
        const auto& identityObject = json_read::object(json_read::required(object, "identity"));
        CorvaneMemberIdentity identity{identityField(identityObject, "memberID", "memberId"),
                                       identityField(identityObject, "workspaceID", "workspaceId")};
        auto baseURL = tarnelsetup::URL::parse(json_read::requiredString(object, "baseURL"));
        // Only the URL syntax is checked here. The https and host rules are applied later, by
        // isValid, so a decoded session can still be invalid.
        if (!baseURL) throw MemberSessionDecodingError("baseURL is not a URL");
        auto scopes = json_read::requiredStringArray(object, "scopes");
        std::optional<MemberAuthInstant> expiresAt;
        if (const auto* value = json_read::optional(object, "expiresAt")) {
            double seconds = json_read::number(*value, "expiresAt");
            // Non-finite seconds are refused before they become an instant.
            if (!std::isfinite(seconds)) throw MemberSessionDecodingError("expiresAt is not finite");
            expiresAt = instantFromReferenceSeconds(seconds);
        }
        return CorvaneMemberSession(json_read::requiredString(object, "accessToken"), std::move(*baseURL),
                                    std::move(identity), json_read::optionalString(object, "workspaceName"),
                                    json_read::optionalString(object, "role"), std::move(scopes), expiresAt);
    } catch (const tarnelsetup::JSONDecodingError& error) {
        // The reader's message is kept as the text of the new error.
        throw MemberSessionDecodingError(error.what());
    }
}

}  // namespace corvanememberauth
