// MemberAuthTransport: the channel through which the sign-in client sends its three requests. A transport is
// any function of the handler's shape; `system` builds the real one over the project's HTTPS service request:
// https only, TLS always verified, no redirect followed (a 3xx is the reply), no cookies or stored credentials,
// the reply body capped while receiving at `replyLimit` bytes (a longer reply is MemberAuthError::invalidResponse).
//
// The handler blocks its caller and may be called from many threads at once. A transfer that produces no reply
// (no connection, TLS refused, time-out, stopped through the stop token) throws tarnelsetup::TransferError,
// which the client passes on unchanged. The status code is not examined here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tarnelsetup/url.h"

namespace tarnelsetup {
struct TransportTrust;
}

namespace corvanememberauth {

struct MemberAuthRequest {
    std::string method;
    tarnelsetup::URL url;
    std::vector<std::pair<std::string, std::string>> headers;  // in the order they are sent
    std::optional<std::string> body;
    double timeout = 60;  // seconds
};

struct MemberAuthReply {
    long statusCode = 0;
    std::string body;
};

struct MemberAuthTransport {
    // The sign-in service's replies are small; this is the provisioning client's cap as well.
    static constexpr std::size_t replyLimit = 131072;

    std::function<MemberAuthReply(const MemberAuthRequest&, std::stop_token)> handler;

    // The real transport. `trust` names the CA file and address mapping that tests use; the application passes
    // the default (the system's CA store, real addresses).
    static MemberAuthTransport system(const tarnelsetup::TransportTrust& trust);
};

// The "error" text of the service's error body; no value when the body is not a JSON object or has no string
// "error" (missing or null).
std::optional<std::string> decodeMemberAuthErrorBody(std::string_view body);

}  // namespace corvanememberauth
