/*
 * Checks an update feed file against the build's Ed25519 key and reads the offered version and
 * release page from it. The file is an 88-character Base64 signature, a line break, then a JSON
 * document. verifiedDocument raises badSignature unless the signature over exactly the document
 * bytes verifies, and only then does readSignedUpdateFeed parse the JSON. Any JSON error,
 * unparsable version or unfit URL after that is reported as unreadableDocument.
 */
#include "tarnelupdater/update_feed.h"

#include <openssl/evp.h>

#include <memory>

#include "tarnelsetup/base64.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/url.h"

namespace tarnelupdater {
namespace {

constexpr std::size_t kSignatureSize = 64;
// Standard Base64 of 64 bytes gives 22 groups of up to three bytes, each written as four
// characters: 88.
constexpr std::size_t kSignatureTextSize = 88;

bool verifyEd25519(const UpdatePublicKey& key, std::string_view message,
                   const std::vector<std::uint8_t>& signature) {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.bytes().data(), key.bytes().size()),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (publicKey == nullptr || context == nullptr) return false;
    // Ed25519 signs the whole message in one pass, so no digest is given and the one-shot
    // EVP_DigestVerify is used.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

// The signed document of `file`, returned only once its signature has verified.
std::string_view verifiedDocument(std::string_view file, const UpdatePublicKey& key) {
    // Index 88 must hold the line break, so a file of 88 characters or fewer is refused before any
    // decoding.
    if (file.size() <= kSignatureTextSize || file[kSignatureTextSize] != '\n')
        throw UpdateFeedError(UpdateFeedError::Kind::badSignature);
    const auto signature = tarnelsetup::decodeBase64(file.substr(0, kSignatureTextSize));
    const std::string_view document = file.substr(kSignatureTextSize + 1);
    if (!signature || signature->size() != kSignatureSize || !verifyEd25519(key, document, *signature))
        throw UpdateFeedError(UpdateFeedError::Kind::badSignature);
    return document;
}

bool isReleasePage(const std::string& text) {
    // The length is capped before parsing, and only https pages with a non-empty host and no user
    // name or password pass.
    if (text.size() > kUpdateURLLimit) return false;
    const auto url = tarnelsetup::URL::parse(text);
    return url && url->scheme() == "https" && url->host() && !url->host()->empty() && !url->user() &&
           !url->password();
}

}  // namespace

UpdateFeedError::UpdateFeedError(Kind kind)
    : std::runtime_error(kind == Kind::badSignature ? "update feed signature not valid"
                                                    : "update feed unreadable"),
      kind_(kind) {}

UpdateFeed readSignedUpdateFeed(std::string_view file, const UpdatePublicKey& key) {
    const std::string_view document = verifiedDocument(file, key);
    try {
        const auto json = tarnelsetup::parseJSON(document);
        tarnelsetup::json_read::object(json);
        const auto version = AppVersion::parse(tarnelsetup::json_read::requiredString(json, "version"));
        std::string url = tarnelsetup::json_read::requiredString(json, "url");
        if (version && isReleasePage(url)) return UpdateFeed{*version, std::move(url)};
    } catch (const tarnelsetup::JSONDecodingError&) {
    }
    throw UpdateFeedError(UpdateFeedError::Kind::unreadableDocument);
}

}  // namespace tarnelupdater
