/*
 * Builds a key from Base64 text only when it decodes to exactly `size` bytes; undecodable text or
 * any other length gives no key.
 */
#include "tarnelupdater/update_public_key.h"

#include <algorithm>

#include "tarnelsetup/base64.h"

namespace tarnelupdater {

std::optional<UpdatePublicKey> UpdatePublicKey::fromBase64(std::string_view text) {
    const auto decoded = tarnelsetup::decodeBase64(text);
    if (!decoded || decoded->size() != size) return std::nullopt;
    UpdatePublicKey key;
    std::copy(decoded->begin(), decoded->end(), key.bytes_.begin());
    return key;
}

}  // namespace tarnelupdater
