// Proof-key material of the browser sign-in (RFC 7636, method S256): a random state, a random code verifier
// and the verifier's challenge, all base64url text without padding.
//
// Thread-safe. Random material comes from the kernel's CSPRNG; its failure throws
// MemberAuthError::sessionStoreFailure carrying the errno, and a request for fewer than one byte throws
// MemberAuthError::invalidConfiguration.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvanememberauth {

// RFC 4648 Base64 with "-" for "+", "_" for "/" and no "=" padding.
std::string base64URLEncoded(std::span<const std::uint8_t> bytes);

// `count` random bytes as base64url text (32 bytes: 43 characters).
std::string pkceRandomString(int count);

// base64url of the SHA-256 of the verifier's UTF-8 bytes.
std::string pkceCodeChallenge(std::string_view verifier);

struct MemberAuthPKCEParameters {
    std::string state;
    std::string codeVerifier;
    std::string codeChallenge;

    // Keeps both and derives the challenge from the verifier.
    MemberAuthPKCEParameters(std::string state, std::string codeVerifier);

    // A fresh state, then a fresh verifier (32 random bytes each), then the challenge.
    static MemberAuthPKCEParameters generate();

    bool operator==(const MemberAuthPKCEParameters&) const = default;
};

}  // namespace corvanememberauth
