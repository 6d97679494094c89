/*
 * Returns `bytes` random bytes from OpenSSL's RAND_bytes as a hex string, throwing when the
 * generator reports failure.
 */
#include "tarneltesting/random_hex.h"

#include <openssl/rand.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tarnelsetup/file_digest.h"

namespace tarneltesting {

std::string randomHex(std::size_t bytes) {
    std::vector<std::uint8_t> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return tarnelsetup::FileDigest::hexString(raw);
}

}  // namespace tarneltesting
