// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding required). Pure and thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnelsetup {

// The decoded bytes; no value unless the whole text is padded Base64 without white space.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// The padded Base64 text of `bytes`, without line breaks.
std::string encodeBase64(std::string_view bytes);

}  // namespace tarnelsetup
