/*
 * Produces PKCE values as unpadded base64url text. pkceRandomString encodes bytes from the system
 * random source. pkceCodeChallenge is the SHA-256 digest of the verifier. generate draws the state
 * and the verifier independently, and the constructor derives the challenge from the verifier it
 * stores.
 */
#include "corvanememberauth/member_auth_pkce.h"

#include <vector>

#include "corvanememberauth/member_auth_error.h"
#include "system_random.h"
#include "tarnelsetup/base64.h"
#include "tarnelsetup/sha256.h"

namespace corvanememberauth {

// Moves standard base64 into the URL-safe form. For example, bytes {0xfb, 0xff} encode as "+/8=",
// lose the '=' and become "-_8".
std::string base64URLEncoded(std::span<const std::uint8_t> bytes) {
    std::string out =
        tarnelsetup::encodeBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return out;
}

// `count` is a byte count, not a length. For example, 32 bytes give 44 base64 characters, one of
// them '=', so 43 remain.
std::string pkceRandomString(int count) {
    if (count < 1) throw MemberAuthError::invalidConfiguration("PKCE random material must not be empty.");
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(count));
    fillWithSystemRandom(buffer);
    return base64URLEncoded(buffer);
}

std::string pkceCodeChallenge(std::string_view verifier) {
    auto digest = tarnelsetup::Sha256::of(
        std::span(reinterpret_cast<const std::uint8_t*>(verifier.data()), verifier.size()));
    return base64URLEncoded(digest);
}

MemberAuthPKCEParameters::MemberAuthPKCEParameters(std::string state, std::string codeVerifier)
    : state(std::move(state)), codeVerifier(std::move(codeVerifier)), codeChallenge(pkceCodeChallenge(this->codeVerifier)) {}

MemberAuthPKCEParameters MemberAuthPKCEParameters::generate() {
    std::string state = pkceRandomString(32);
    std::string verifier = pkceRandomString(32);
    return MemberAuthPKCEParameters(std::move(state), std::move(verifier));
}

}  // namespace corvanememberauth
