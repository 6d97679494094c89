/*
 * Splits URI text into URLComponents in a fixed order: the fragment after the first '#', then the
 * query after the first '?', then a scheme before a colon in the first segment, then an authority
 * after "//", and the rest as the path. Each piece is checked against its RFC 3986 character set,
 * and one failed check rejects the whole text. Components are kept still percent-encoded.
 * isSecureOrigin uses the parser and accepts only https origins with a non-empty host and at most
 * a root path.
 */
#include "tarnelsetup/url_components.h"

#include "uri_characters.h"

namespace tarnelsetup {
namespace {

using namespace uri_characters;

// Every character is unreserved, a sub-delimiter, one of `extra`, or part of a complete percent escape.
bool isEncodedText(std::string_view text, std::string_view extra) {
    // An escape is checked whole and then skipped as three characters, so a '%' with a partial
    // escape such as "%4" fails the check.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (!isPercentEscapeAt(text, i)) return false;
            i += 2;
        } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isScheme(std::string_view text) {
    if (text.empty() || !isAlpha(text.front())) return false;
    for (char c : text) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool isIPLiteral(std::string_view text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
    const auto inner = text.substr(1, text.size() - 2);
    if (inner.find(':') == std::string_view::npos) return false;
    for (char c : inner) {
        if (!isHex(c) && c != ':' && c != '.') return false;
    }
    return true;
}

bool parseAuthority(std::string_view authority, URLComponents& url) {
    // Splitting at the last '@' puts any earlier '@' into the user info, and the user-info
    // character check then rejects it.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        const auto userInfo = authority.substr(0, at);
        if (!isEncodedText(userInfo, ":")) return false;
        // The first colon separates user from password, so later colons stay in the password.
        const auto colon = userInfo.find(':');
        url.user = std::string(userInfo.substr(0, colon));
        if (colon != std::string_view::npos) url.password = std::string(userInfo.substr(colon + 1));
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    // A bracketed host may contain colons, so the port is looked for only after the closing
    // bracket.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        const auto rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            hasPort = true;
            port = rest.substr(1);
        }
        if (!isIPLiteral(host)) return false;
    } else {
        // For a plain host the first colon starts the port. For example, "h:1:2" gives port text
        // "1:2", which the digit check rejects.
        if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            hasPort = true;
            port = authority.substr(colon + 1);
        }
        if (!isEncodedText(host, "")) return false;
    }
    if (hasPort) {
        // An empty or out-of-range port names no address.
        if (port.empty() || port.size() > 5) return false;
        int value = 0;
        for (char c : port) {
            if (!isDigit(c)) return false;
            value = value * 10 + (c - '0');
        }
        if (value > 65535) return false;
        url.port = value;
    }
    url.host = std::string(host);
    return true;
}

}  // namespace

std::optional<URLComponents> parseURLComponents(std::string_view text) {
    URLComponents url;
    // The fragment is cut off first, so a '?' after the '#' belongs to the fragment and not to the
    // query.
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        const auto fragment = text.substr(hash + 1);
        if (!isEncodedText(fragment, ":@/?")) return std::nullopt;
        url.fragment = std::string(fragment);
        text = text.substr(0, hash);
    }
    if (const auto question = text.find('?'); question != std::string_view::npos) {
        const auto query = text.substr(question + 1);
        if (!isEncodedText(query, ":@/?")) return std::nullopt;
        url.query = std::string(query);
        text = text.substr(0, question);
    }
    const auto colon = text.find(':');
    const auto slash = text.find('/');
    // A colon after the first slash belongs to the path, so "a/b:c" has no scheme.
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
        // A colon in the first segment must end a scheme; a relative reference cannot hold one there.
        const auto scheme = text.substr(0, colon);
        if (!isScheme(scheme)) return std::nullopt;
        url.scheme = std::string(scheme);
        text.remove_prefix(colon + 1);
    }
    if (text.substr(0, 2) == "//") {
        text.remove_prefix(2);
        const auto end = text.find('/');
        if (!parseAuthority(text.substr(0, end), url)) return std::nullopt;
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    if (!isEncodedText(text, ":@/")) return std::nullopt;
    url.path = std::string(text);
    return url;
}

bool isSecureOrigin(std::string_view text) {
    const auto url = parseURLComponents(text);
    if (!url) return false;
    // An absent scheme compares unequal to "https", and the match is case-sensitive, so "HTTPS"
    // fails.
    if (url->scheme != "https") return false;
    if (!url->host || url->host->empty()) return false;
    if (url->user || url->password || url->query || url->fragment) return false;
    return url->path.empty() || url->path == "/";
}

}  // namespace tarnelsetup
