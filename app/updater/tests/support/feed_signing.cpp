/*
 * Signs test feeds with a fresh Ed25519 key, in the layout readSignedUpdateFeed checks: Base64 of
 * the 64-byte signature, a line break, then the document bytes as given.
 */
#include "feed_signing.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

#include "tarnelsetup/base64.h"

namespace tarnelupdater {
namespace {

std::string asText(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TestSigningKey::TestSigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free) {
    if (!key_) throw std::runtime_error("Ed25519 key generation failed");
}

std::string TestSigningKey::publicKeyBase64() const {
    std::vector<unsigned char> bytes(32);
    std::size_t length = bytes.size();
    if (EVP_PKEY_get_raw_public_key(key_.get(), bytes.data(), &length) != 1 || length != 32)
        throw std::runtime_error("reading the public key failed");
    return tarnelsetup::encodeBase64(asText(bytes));
}

std::string TestSigningKey::signedFeed(std::string_view document) const {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::vector<unsigned char> signature(64);
    std::size_t length = signature.size();
    // Ed25519 takes no digest and signs the document in one EVP_DigestSign call; any failure
    // throws instead of producing a feed.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(document.data()), document.size()) != 1)
        throw std::runtime_error("signing failed");
    return tarnelsetup::encodeBase64(asText(signature)) + "\n" + std::string(document);
}

std::string feedDocument(const std::string& version, const std::string& url) {
    // Values are pasted in as they are, with url first. They must hold no quote or backslash, or
    // the text stops being the intended JSON.
    return R"({"url":")" + url + R"(","version":")" + version + R"("})";
}

}  // namespace tarnelupdater
