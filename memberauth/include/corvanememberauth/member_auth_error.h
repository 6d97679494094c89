// The sign-in library's two error types, thrown as exceptions that carry their case.
//
// MemberAuthError covers everything but a refresh the service refused; MemberAuthRefreshError is that refusal.
// Each case is built by the static factory of the same name; what() is the case's one user sentence (for
// invalidConfiguration, callbackError and httpFailure, the text the case carries). No message holds a token or
// a one-time code.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace corvanememberauth {

class MemberAuthError : public std::exception {
public:
    enum class Kind {
        invalidConfiguration,
        callbackError,
        httpFailure,
        sessionStoreFailure,
        insecureOrigin,
        invalidURL,
        authNotConfigured,
        browserUnavailable,
        browserCancelled,
        invalidCallback,
        stateMismatch,
        missingAuthorizationCode,
        invalidResponse,
        invalidSession,
        corruptStoredSession,
    };

    static MemberAuthError invalidConfiguration(std::string text);
    static MemberAuthError callbackError(std::string text);
    static MemberAuthError httpFailure(int statusCode, std::optional<std::string> message);
    // `status` is the secret store's status code (see keyring_status.h of the keyring library).
    static MemberAuthError sessionStoreFailure(std::int32_t status);
    static MemberAuthError insecureOrigin();
    static MemberAuthError invalidURL();
    static MemberAuthError authNotConfigured();
    static MemberAuthError browserUnavailable();
    static MemberAuthError browserCancelled();
    static MemberAuthError invalidCallback();
    static MemberAuthError stateMismatch();
    static MemberAuthError missingAuthorizationCode();
    static MemberAuthError invalidResponse();
    static MemberAuthError invalidSession();
    static MemberAuthError corruptStoredSession();

    Kind kind() const { return kind_; }
    // The case name, e.g. "stateMismatch".
    std::string_view code() const;
    // The text of invalidConfiguration and callbackError; empty otherwise.
    const std::string& text() const { return text_; }
    // httpFailure's payload.
    int statusCode() const { return statusCode_; }
    const std::optional<std::string>& message() const { return message_; }
    // sessionStoreFailure's payload.
    std::int32_t status() const { return status_; }

    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const MemberAuthError& other) const;

private:
    explicit MemberAuthError(Kind kind);

    Kind kind_;
    std::string text_;
    int statusCode_ = 0;
    std::optional<std::string> message_;
    std::int32_t status_ = 0;
    std::string description_;
};

class MemberAuthRefreshError : public std::exception {
public:
    enum class Kind {
        sessionExpired,
        sessionRevoked,
        membershipInactive,
        notAuthorized,
        rateLimited,
        identityMismatch,
    };

    static MemberAuthRefreshError sessionExpired() { return MemberAuthRefreshError(Kind::sessionExpired); }
    static MemberAuthRefreshError sessionRevoked() { return MemberAuthRefreshError(Kind::sessionRevoked); }
    static MemberAuthRefreshError membershipInactive() { return MemberAuthRefreshError(Kind::membershipInactive); }
    static MemberAuthRefreshError notAuthorized() { return MemberAuthRefreshError(Kind::notAuthorized); }
    static MemberAuthRefreshError rateLimited() { return MemberAuthRefreshError(Kind::rateLimited); }
    static MemberAuthRefreshError identityMismatch() { return MemberAuthRefreshError(Kind::identityMismatch); }

    Kind kind() const { return kind_; }
    std::string_view code() const;
    const char* what() const noexcept override;

    bool operator==(const MemberAuthRefreshError& other) const { return kind_ == other.kind_; }

private:
    explicit MemberAuthRefreshError(Kind kind) : kind_(kind) {}
    Kind kind_;
};

// The refusal rule for a refresh reply: 429 is rateLimited whatever the body; 401 reads the body's "error"
// ("token_expired", "token_revoked", "membership_inactive", anything else or nothing: notAuthorized); any other
// status is no refusal.
std::optional<MemberAuthRefreshError> mapRefreshRefusal(int statusCode, std::string_view body);

}  // namespace corvanememberauth
