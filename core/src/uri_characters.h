// The ASCII character classes of URI syntax (RFC 3986), shared by the URL parser, the percent coding and the
// other strict text parsers. Pure, thread-safe.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarnelsetup::uri_characters {

inline bool isAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
inline bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
inline bool isSubDelim(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

// A complete percent escape ("%" and two hexadecimal digits) starts at `at`.
inline bool isPercentEscapeAt(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && text[at] == '%' && isHex(text[at + 1]) && isHex(text[at + 2]);
}

}  // namespace tarnelsetup::uri_characters
