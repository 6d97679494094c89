/*
 * Wraps parsed URLComponents in an immutable URL value. parse delegates all syntax checking to
 * parseURLComponents, resolvedAgainst applies RFC 3986 reference resolution with dot-segment
 * removal, and the with* methods return modified copies. string() joins the components verbatim,
 * so text that was percent-encoded on input stays encoded. percentDecoded and the two encoders
 * convert between raw text and escaped components; decoding rejects malformed escapes and any
 * result that is not valid UTF-8.
 */
#include "tarnelsetup/url.h"

#include <algorithm>
#include <cstddef>

#include "tarnelsetup/text.h"
#include "uri_characters.h"

namespace tarnelsetup {
namespace {

using namespace uri_characters;

bool isPathChar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/'; }
bool isQueryChar(char c) { return isPathChar(c) || c == '?'; }

// Each pass either strips a leading dot prefix from the input or moves one segment to the output.
// For example, "/a/b/../c" moves "/a" and "/b", then "/../c" becomes "/c" and pops "/b", giving
// "/a/c".
std::string removeDotSegments(std::string_view input) {
    std::string in(input);
    std::string out;
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.erase(0, 3);
        } else if (in.starts_with("./")) {
            in.erase(0, 2);
        } else if (in.starts_with("/./")) {
            // Erasing only two characters keeps the leading slash, so "/./x" becomes "/x".
            in.erase(0, 2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../") || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            // Pops the last output segment together with its slash; when the output has no slash,
            // all of it is dropped.
            auto last = out.rfind('/');
            out.erase(last == std::string::npos ? 0 : last);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            // Searching from index 1 moves a leading slash together with its segment, up to but
            // not including the next slash.
            auto next = in.find('/', 1);
            out += in.substr(0, next);
            in.erase(0, next == std::string::npos ? in.size() : next);
        }
    }
    return out;
}

// RFC 3986 section 5.2.2 for a base with a scheme.
URLComponents resolvedComponents(const URLComponents& reference, const URLComponents& base) {
    // A reference with its own scheme is used whole, and only its path is normalised.
    if (reference.scheme) {
        URLComponents target = reference;
        target.path = removeDotSegments(reference.path);
        return target;
    }
    // Otherwise the base supplies whatever the reference leaves out, but the fragment always comes
    // from the reference, even when the reference has none.
    URLComponents target = base;
    target.fragment = reference.fragment;
    if (reference.host) {
        target.user = reference.user;
        target.password = reference.password;
        target.host = reference.host;
        target.port = reference.port;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    // An empty reference path keeps the base path, and it keeps the base query unless the
    // reference has its own.
    if (reference.path.empty()) {
        if (reference.query) target.query = reference.query;
        return target;
    }
    target.query = reference.query;
    if (reference.path.starts_with('/')) {
        target.path = removeDotSegments(reference.path);
    } else if (base.host && base.path.empty()) {
        target.path = removeDotSegments("/" + reference.path);
    } else {
        // Merging keeps the base path up to and including its last slash, then appends the
        // reference. For example, base "/a/b" with "c" gives "/a/c".
        auto slash = base.path.rfind('/');
        std::string merged = slash == std::string::npos ? std::string() : base.path.substr(0, slash + 1);
        target.path = removeDotSegments(merged + reference.path);
    }
    return target;
}

std::string percentEncoded(std::string_view text, bool (*allowed)(char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // '%' is always escaped, so the output decodes back to exactly the input. For example, a
        // space becomes "%20" and '%' becomes "%25"; each byte of a multibyte character is escaped
        // separately.
        if (c != '%' && allowed(c)) {
            out += c;
        } else {
            // The cast to unsigned makes bytes above 127 index the table by their 0–255 value
            // rather than a negative one.
            auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
    auto parts = parseURLComponents(text);
    if (!parts) return std::nullopt;
    URL url;
    url.parts_ = std::move(*parts);
    return url;
}

std::optional<URL> URL::resolvedAgainst(const URL& base) const {
    // Resolution needs an absolute base, so a base without a scheme gives no result.
    if (!base.parts_.scheme) return std::nullopt;
    URL target;
    target.parts_ = resolvedComponents(parts_, base.parts_);
    // Dot-segment removal can leave a path starting with "//" where there is no authority ("s:a/..//b");
    // written as it is, that path would read back as an authority, so a "/." stays in front of it.
    if (!target.parts_.host && target.parts_.path.starts_with("//")) target.parts_.path.insert(0, "/.");
    return target;
}

std::string URL::lowercaseScheme() const {
    std::string lower = parts_.scheme.value_or("");
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::optional<std::string> URL::decodedHost() const {
    if (!parts_.host) return std::nullopt;
    return percentDecoded(*parts_.host);
}

std::optional<std::vector<URLQueryItem>> URL::queryItems() const {
    if (!parts_.query) return std::nullopt;
    std::vector<URLQueryItem> items;
    // A present but empty query ("x?") gives an empty list, which differs from having no query at
    // all (nullopt).
    if (parts_.query->empty()) return items;
    std::string_view rest = *parts_.query;
    while (true) {
        auto amp = rest.find('&');
        // Items split on '&', and name from value on the first '='. For example, "a=1&b&c=" gives
        // a="1", b with no value and c with an empty value. '+' stays literal, and one item that
        // fails to decode fails the whole list.
        std::string_view item = rest.substr(0, amp);
        auto equals = item.find('=');
        auto name = percentDecoded(item.substr(0, equals));
        if (!name) return std::nullopt;
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = percentDecoded(item.substr(equals + 1));
            if (!value) return std::nullopt;
        }
        items.push_back({std::move(*name), std::move(value)});
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return items;
}

URL URL::withPath(std::string path) const {
    // The new path is stored as given, with no validation, and string() writes it out unescaped.
    URL copy = *this;
    copy.parts_.path = std::move(path);
    return copy;
}

URL URL::withQuery(std::optional<std::string> query) const {
    URL copy = *this;
    copy.parts_.query = std::move(query);
    return copy;
}

URL URL::withFragment(std::optional<std::string> fragment) const {
    URL copy = *this;
    copy.parts_.fragment = std::move(fragment);
    return copy;
}

std::string URL::string() const {
    std::string out;
    if (parts_.scheme) out += *parts_.scheme + ":";
    if (parts_.host) {
        out += "//";
        if (parts_.user) {
            out += *parts_.user;
            if (parts_.password) out += ":" + *parts_.password;
            out += "@";
        }
        out += *parts_.host;
        if (parts_.port) out += ":" + std::to_string(*parts_.port);
    }
    out += parts_.path;
    if (parts_.query) out += "?" + *parts_.query;
    if (parts_.fragment) out += "#" + *parts_.fragment;
    return out;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (!isPercentEscapeAt(text, i)) return std::nullopt;
        // OR-ing with 0x20 lowercases A–F, so both letter cases map to 10–15.
        auto nibble = [](char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; };
        out += static_cast<char>(nibble(text[i + 1]) * 16 + nibble(text[i + 2]));
        i += 2;
    }
    // The decoded bytes must form valid UTF-8, so escapes that leave a multibyte sequence
    // incomplete make the whole decode fail.
    if (!isValidUTF8(out)) return std::nullopt;
    return out;
}

std::string percentEncodedPath(std::string_view text) { return percentEncoded(text, isPathChar); }

std::string percentEncodedQueryPart(std::string_view text) {
    // Also escapes '&', '=' and '+', so a name or value can't split an item or be misread inside a
    // query; '?' and '/' stay literal.
    return percentEncoded(text, [](char c) { return isQueryChar(c) && c != '&' && c != '=' && c != '+'; });
}

}  // namespace tarnelsetup
