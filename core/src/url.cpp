#include "tarnelsetup/url.h"

#include <algorithm>
#include <cstddef>

#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }
bool isPathChar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/'; }
bool isQueryChar(char c) { return isPathChar(c) || c == '?'; }
bool isUserInfoChar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; }
bool isRegNameChar(char c) { return isUnreserved(c) || isSubDelim(c); }
bool isIPLiteralChar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; }

// True when every character is allowed by `allowed` or is part of a well-formed percent escape.
template <typename Allowed>
bool consistsOf(std::string_view text, Allowed allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!allowed(text[i])) {
            return false;
        }
    }
    return true;
}

bool isScheme(std::string_view text) {
    if (text.empty() || !isAlpha(text[0])) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

std::string removeDotSegments(std::string_view input) {
    std::string in(input);
    std::string out;
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.erase(0, 3);
        } else if (in.starts_with("./")) {
            in.erase(0, 2);
        } else if (in.starts_with("/./")) {
            in.erase(0, 2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../") || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            auto last = out.rfind('/');
            out.erase(last == std::string::npos ? 0 : last);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            auto next = in.find('/', 1);
            out += in.substr(0, next);
            in.erase(0, next == std::string::npos ? in.size() : next);
        }
    }
    return out;
}

std::string percentEncoded(std::string_view text, bool (*allowed)(char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (c != '%' && allowed(c)) {
            out += c;
        } else {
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
    URL url;
    std::string_view rest = text;
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
        if (!consistsOf(*url.fragment_, isQueryChar)) return std::nullopt;
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
        if (!consistsOf(*url.query_, isQueryChar)) return std::nullopt;
    }
    auto colon = rest.find(':');
    if (colon != std::string_view::npos && colon < rest.find('/')) {
        // A colon before the first slash can only end a scheme; a relative path may not hold one there.
        if (!isScheme(rest.substr(0, colon))) return std::nullopt;
        url.scheme_ = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        rest = rest.substr(2);
        auto end = rest.find('/');
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        if (auto at = authority.find('@'); at != std::string_view::npos) {
            std::string_view userInfo = authority.substr(0, at);
            authority = authority.substr(at + 1);
            if (!consistsOf(userInfo, isUserInfoChar)) return std::nullopt;
            auto separator = userInfo.find(':');
            url.user_ = std::string(userInfo.substr(0, separator));
            if (separator != std::string_view::npos) url.password_ = std::string(userInfo.substr(separator + 1));
        }
        std::string_view host = authority;
        std::size_t portStart = std::string_view::npos;
        if (authority.starts_with('[')) {
            auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = authority.substr(0, close + 1);
            if (!consistsOf(host.substr(1, host.size() - 2), isIPLiteralChar)) return std::nullopt;
            if (close + 1 < authority.size()) {
                if (authority[close + 1] != ':') return std::nullopt;
                portStart = close + 2;
            }
        } else {
            auto separator = authority.find(':');
            host = authority.substr(0, separator);
            if (separator != std::string_view::npos) portStart = separator + 1;
            if (!consistsOf(host, isRegNameChar)) return std::nullopt;
        }
        url.host_ = std::string(host);
        if (portStart != std::string_view::npos) {
            std::string_view port = authority.substr(portStart);
            if (!std::all_of(port.begin(), port.end(), isDigit)) return std::nullopt;
            url.port_ = std::string(port);
        }
    }
    if (!consistsOf(rest, isPathChar)) return std::nullopt;
    url.path_ = std::string(rest);
    return url;
}

std::optional<URL> URL::resolvedAgainst(const URL& base) const {
    if (!base.scheme_) return std::nullopt;
    URL target;
    if (scheme_) {
        target = *this;
        target.path_ = removeDotSegments(path_);
        return target;
    }
    target = base;
    target.fragment_ = fragment_;
    if (host_) {
        target.user_ = user_;
        target.password_ = password_;
        target.host_ = host_;
        target.port_ = port_;
        target.path_ = removeDotSegments(path_);
        target.query_ = query_;
        return target;
    }
    if (path_.empty()) {
        if (query_) target.query_ = query_;
        return target;
    }
    target.query_ = query_;
    if (path_.starts_with('/')) {
        target.path_ = removeDotSegments(path_);
    } else if (base.host_ && base.path_.empty()) {
        target.path_ = removeDotSegments("/" + path_);
    } else {
        auto slash = base.path_.rfind('/');
        std::string merged = slash == std::string::npos ? std::string() : base.path_.substr(0, slash + 1);
        target.path_ = removeDotSegments(merged + path_);
    }
    return target;
}

std::string URL::lowercaseScheme() const {
    std::string lower = scheme_.value_or("");
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::optional<std::string> URL::decodedHost() const {
    if (!host_) return std::nullopt;
    return percentDecoded(*host_);
}

std::optional<std::vector<URLQueryItem>> URL::queryItems() const {
    if (!query_) return std::nullopt;
    std::vector<URLQueryItem> items;
    if (query_->empty()) return items;
    std::string_view rest = *query_;
    while (true) {
        auto amp = rest.find('&');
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
    URL copy = *this;
    copy.path_ = std::move(path);
    return copy;
}

URL URL::withQuery(std::optional<std::string> query) const {
    URL copy = *this;
    copy.query_ = std::move(query);
    return copy;
}

URL URL::withFragment(std::optional<std::string> fragment) const {
    URL copy = *this;
    copy.fragment_ = std::move(fragment);
    return copy;
}

std::string URL::string() const {
    std::string out;
    if (scheme_) out += *scheme_ + ":";
    if (host_) {
        out += "//";
        if (user_) {
            out += *user_;
            if (password_) out += ":" + *password_;
            out += "@";
        }
        out += *host_;
        if (port_) out += ":" + *port_;
    }
    out += path_;
    if (query_) out += "?" + *query_;
    if (fragment_) out += "#" + *fragment_;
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
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
        auto nibble = [](char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; };
        out += static_cast<char>(nibble(text[i + 1]) * 16 + nibble(text[i + 2]));
        i += 2;
    }
    if (!isValidUTF8(out)) return std::nullopt;
    return out;
}

std::string percentEncodedPath(std::string_view text) { return percentEncoded(text, isPathChar); }

std::string percentEncodedQueryPart(std::string_view text) {
    return percentEncoded(text, [](char c) { return isQueryChar(c) && c != '&' && c != '=' && c != '+'; });
}

}  // namespace tarnelsetup
