// performServiceRequest: one request to an online service's JSON API over HTTPS, the way every service client
// of this program makes it.
//
// Guarantees: https only; TLS always verified (against the system's CA store, or against the one CA file a
// test transport names); no redirect followed (a 3xx is the reply); no cookies, no stored or .netrc
// credentials, no compression asked for; a fresh connection for every call; the whole transfer bounded by the
// request's time-out; the reply body never held beyond `bodyLimit` + 1 bytes: as soon as it would pass the
// limit the transfer stops and the reply is returned with exactly `bodyLimit` + 1 bytes, so the caller's size
// rule sees it as too long. The only headers sent are the request's own and those the protocol needs (Host,
// Content-Length).
//
// Blocks the calling thread; safe to call from many threads at once (each call has its own easy handle).
// A stop requested through `stop` ends the transfer within about a second. A transfer that produces no reply
// (no connection, name not resolved, TLS refused, time-out, stopped) throws TransferError with libcurl's
// code.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "tarnelsetup/transport_trust.h"

namespace tarnelsetup {

struct ServiceRequest {
    std::string method;  // an upper-case HTTP method
    std::string url;     // an https URL
    // "Name: value" lines, in the order they are sent; none may hold a line break.
    std::vector<std::string> headers;
    std::optional<std::string> body;
    std::chrono::milliseconds timeout{30000};
};

struct ServiceReply {
    long status = 0;
    std::string body;
};

ServiceReply performServiceRequest(const ServiceRequest& request, const TransportTrust& trust,
                                   std::size_t bodyLimit, std::stop_token stop = {});

}  // namespace tarnelsetup
