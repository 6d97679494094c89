#include "tarnelsetup/provisioning_exchange.h"

#include <re2/re2.h>

#include <algorithm>

#include "tarnelsetup/text.h"
#include "tarnelsetup/url_components.h"

namespace tarnelsetup {
namespace {

// An absolute path of plain segments: no dot segments, no query or fragment, no "//" that would name another
// host.
bool isEndpointPath(std::string_view path) {
    static const re2::RE2 pattern(
        "(?:/(?:[A-Za-z0-9_~!$&'()*+,;=:@-]|%[0-9A-Fa-f]{2})"
        "(?:[A-Za-z0-9._~!$&'()*+,;=:@-]|%[0-9A-Fa-f]{2})*)+/?|/");
    return fullMatch(path, pattern);
}

// The "error" text of a refusal body: an object whose values are all strings, with a non-empty "error" of at
// most 240 characters.
std::optional<std::string> refusalText(std::string_view body) {
    nlohmann::json json;
    try {
        json = parseJSON(body);
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
    if (!json.is_object()) return std::nullopt;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) return std::nullopt;
    }
    auto it = json.find("error");
    if (it == json.end()) return std::nullopt;
    auto text = it->get<std::string>();
    if (text.empty() || graphemeCount(text) > kProvisioningErrorTextLimit) return std::nullopt;
    return text;
}

}  // namespace

ServiceRequest makeProvisioningRequest(std::string_view origin, std::string_view token,
                                       std::string_view method, std::string_view path,
                                       std::optional<std::string> body) {
    if (!isSecureOrigin(origin) || !isEndpointPath(path)) throw ProvisioningAPIError::invalidResponse();
    const auto url = parseURLComponents(origin);
    // A line break in the token would smuggle headers of its own into the request.
    if (std::any_of(token.begin(), token.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        throw ProvisioningAPIError::notAuthorized();
    }

    ServiceRequest request;
    request.method = std::string(method);
    // An absolute path replaces the origin's own ("" or "/"), keeping its scheme, host and port.
    request.url =
        "https://" + *url->host + (url->port ? ":" + std::to_string(*url->port) : "") + std::string(path);
    request.headers.push_back("Authorization: Bearer " + std::string(token));
    request.headers.push_back("Accept: application/json");
    if (body) request.headers.push_back("Content-Type: application/json");
    request.body = std::move(body);
    request.timeout = kProvisioningRequestTimeout;
    return request;
}

std::optional<ProvisioningAPIError> provisioningReplyError(long status, std::string_view body) {
    if (body.size() > kProvisioningReplyLimit) return ProvisioningAPIError::invalidResponse();
    // Any three-digit status is an HTTP reply; statuses without a rule of their own end as unavailable.
    if (status < 100 || status > 999) return ProvisioningAPIError::invalidResponse();
    if (status == 401 || status == 403) return ProvisioningAPIError::notAuthorized();
    if (status == 400 || status == 404 || status == 409 || status == 429) {
        if (auto text = refusalText(body)) return ProvisioningAPIError::rejected(std::move(*text));
    }
    if (status >= 200 && status <= 299) return std::nullopt;
    return ProvisioningAPIError::unavailable();
}

}  // namespace tarnelsetup
