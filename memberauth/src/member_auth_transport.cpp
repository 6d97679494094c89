#include "corvanememberauth/member_auth_transport.h"

#include <chrono>
#include <cmath>

#include "corvanememberauth/member_auth_error.h"
#include "tarnelsetup/service_request.h"
#include "tarnelsetup/transport_trust.h"

namespace corvanememberauth {
namespace {

std::chrono::milliseconds timeoutOf(double seconds) {
    // A time-out that is not a positive number would mean "none" to the transfer; the request default stands.
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 60;
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
}

}  // namespace

MemberAuthTransport MemberAuthTransport::system(const tarnelsetup::TransportTrust& trust) {
    return MemberAuthTransport{[trust](const MemberAuthRequest& request, std::stop_token stop) {
        tarnelsetup::ServiceRequest serviceRequest;
        serviceRequest.method = request.method;
        serviceRequest.url = request.url.string();
        for (const auto& [name, value] : request.headers) serviceRequest.headers.push_back(name + ": " + value);
        serviceRequest.body = request.body;
        serviceRequest.timeout = timeoutOf(request.timeout);
        // Redirects are not followed, so the reply always answers the requested URL.
        auto reply = tarnelsetup::performServiceRequest(serviceRequest, trust, replyLimit, std::move(stop));
        if (reply.body.size() > replyLimit) throw MemberAuthError::invalidResponse();
        return MemberAuthReply{reply.status, std::move(reply.body)};
    }};
}

}  // namespace corvanememberauth
