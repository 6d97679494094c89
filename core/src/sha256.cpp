/*
 * Computes an incremental SHA-256 through OpenSSL's EVP digest interface: construct, call update
 * any number of times, then call finish once. The EVP context lives in a heap Context owned
 * through a unique_ptr, which keeps the class movable and frees the context on destruction. of
 * hashes a single span in one call.
 */
#include "tarnelsetup/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace tarnelsetup {

struct Sha256::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    // A failed allocation or digest initialisation throws at construction rather than leaving an
    // unusable hasher.
    if (context_->ctx == nullptr || EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is unavailable");
    }
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::update(std::span<const std::uint8_t> data) { update(data.data(), data.size()); }

void Sha256::update(const void* data, std::size_t size) {
    // Empty input returns without calling OpenSSL and leaves the digest unaffected.
    if (size == 0) return;
    if (EVP_DigestUpdate(context_->ctx, data, size) != 1) throw std::runtime_error("SHA-256 update failed");
}

Sha256Digest Sha256::finish() {
    Sha256Digest digest{};
    unsigned int length = 0;
    // The reported length must equal the array size, so a digest of any other size is refused.
    if (EVP_DigestFinal_ex(context_->ctx, digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error("SHA-256 finish failed");
    }
    return digest;
}

Sha256Digest Sha256::of(std::span<const std::uint8_t> data) {
    Sha256 hasher;
    hasher.update(data);
    return hasher.finish();
}

}  // namespace tarnelsetup
