/*
 * Standard Base64 with the "+" and "/" alphabet and "=" padding. Decoding returns none when the
 * length is not a multiple of four or when any character falls outside the alphabet. Encoding
 * always pads its output to a multiple of four.
 */
#include "tarnelsetup/base64.h"

#include <algorithm>

namespace tarnelsetup {
namespace {

// The 0-63 value of one alphabet character; -1 for any other character, including '='.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    // Empty text yields an empty vector. For "TWE=", padding is 1, so three sextets give 18 bits:
    // two bytes come out and the 2 leftover bits are dropped.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const int value = sextet(text[i]);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xff));
        }
    }
    return bytes;
}

std::string encodeBase64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            group = (group << 8) | (i < count ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // With count 1, positions 0 and 1 take characters and 2 and 3 become '=', so one byte
            // encodes as two characters followed by "==".
            text += i <= count ? kAlphabet[(group >> (18 - 6 * i)) & 0x3f] : '=';
        }
    }
    return text;
}

}  // namespace tarnelsetup
