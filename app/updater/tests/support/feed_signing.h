// TestSigningKey: a throw-away Ed25519 key made at test time, which signs update feeds the way a release is
// published (see update_feed.h), so tests need no committed keys.
#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace tarnelupdater {

class TestSigningKey {
  public:
    TestSigningKey();

    // Standard Base64 of the raw 32-byte public key: what a build carries.
    std::string publicKeyBase64() const;
    // The feed file for `document`: its signature line, a line break, then the document itself.
    std::string signedFeed(std::string_view document) const;

  private:
    std::shared_ptr<EVP_PKEY> key_;
};

// A feed document naming `version` and `url`.
std::string feedDocument(const std::string& version,
                         const std::string& url = "https://corvane.example/tarnel-setup/");

}  // namespace tarnelupdater
