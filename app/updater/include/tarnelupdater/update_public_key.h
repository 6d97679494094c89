// UpdatePublicKey: the Ed25519 public key that update feeds are signed with, as the build carries it.
//
// The build holds it as standard Base64 of the raw 32-byte key, with padding and nothing else: no white
// space, no line break, no PEM or DER wrapping. Anything that does not decode to exactly 32 bytes is no key.
// Values are immutable and thread-safe; nothing throws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnelupdater {

class UpdatePublicKey {
  public:
    static constexpr std::size_t size = 32;

    static std::optional<UpdatePublicKey> fromBase64(std::string_view text);

    const std::array<std::uint8_t, size>& bytes() const { return bytes_; }

  private:
    std::array<std::uint8_t, size> bytes_{};
};

}  // namespace tarnelupdater
