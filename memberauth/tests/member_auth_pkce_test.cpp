/*
 * Tests the PKCE helpers: the S256 code challenge for a known verifier, unpadded base64url
 * encoding over a table of byte strings, and the length and alphabet of random strings. It also
 * checks that MemberAuthPKCEParameters derives its challenge from its verifier, both when
 * constructed directly and when produced by generate.
 */
#include "corvanememberauth/member_auth_pkce.h"

#include <gtest/gtest.h>

#include "corvanememberauth/member_auth_error.h"

namespace corvanememberauth {
namespace {

TEST(MemberAuthPKCETest, ChallengeMatchesRFC7636AppendixB) {
    EXPECT_EQ(pkceCodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // Constructing parameters from a state and a verifier fills codeChallenge by the same
    // derivation as pkceCodeChallenge.
    MemberAuthPKCEParameters parameters("s", "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    EXPECT_EQ(parameters.codeChallenge, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(MemberAuthPKCETest, Base64URLTable) {
    // The rows cover each padding case: 1 byte gives 2 characters, 2 bytes give 3 and 3 bytes give
    // 4, with no '='. The 0xfb and 0xff bytes produce the URL-safe '-' and '_' in place of '+' and
    // '/'.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> rows{
        {{}, ""},
        {{0xfb}, "-w"},
        {{0xff, 0xff}, "__8"},
        {{0xfb, 0xff, 0xbf}, "-_-_"},
        {{'f', 'o', 'o', 'b'}, "Zm9vYg"},
    };
    for (const auto& [bytes, text] : rows) EXPECT_EQ(base64URLEncoded(bytes), text) << text;
}

TEST(MemberAuthPKCETest, RandomMaterialSizesAndAlphabet) {
    // Zero and negative counts both throw the same invalidConfiguration error.
    for (int count : {0, -1}) {
        try {
            pkceRandomString(count);
            FAIL() << count;
        } catch (const MemberAuthError& error) {
            EXPECT_EQ(error, MemberAuthError::invalidConfiguration("PKCE random material must not be empty.")) << count;
        }
    }
    // The count is in random bytes, not characters: 1 byte encodes to 2 characters, and 32 bytes
    // encode to ceil(256 / 6) = 43.
    EXPECT_EQ(pkceRandomString(1).size(), 2u);
    for (int i = 0; i < 50; ++i) {
        auto text = pkceRandomString(32);
        ASSERT_EQ(text.size(), 43u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << text;
    }
    auto first = MemberAuthPKCEParameters::generate();
    auto second = MemberAuthPKCEParameters::generate();
    EXPECT_NE(first.state, second.state);
    EXPECT_NE(first.codeVerifier, second.codeVerifier);
    EXPECT_NE(first.state, first.codeVerifier);
    EXPECT_EQ(first.codeChallenge, pkceCodeChallenge(first.codeVerifier));
    // A SHA-256 digest is 32 bytes, so its unpadded base64url form is 43 characters.
    EXPECT_EQ(first.codeChallenge.size(), 43u);
}

}  // namespace
}  // namespace corvanememberauth
