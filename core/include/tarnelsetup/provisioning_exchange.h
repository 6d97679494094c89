// The parts of one exchange with Corvane's tarnel-setup API that do not touch the network: the request a call
// makes and the rules that turn a reply into a record or a ProvisioningAPIError. ProvisioningAPI runs them
// around one HTTPS transfer. Pure functions; thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/provisioning_api_error.h"
#include "tarnelsetup/service_request.h"

namespace tarnelsetup {

// The most reply bytes a call reads; exactly this many is still accepted.
inline constexpr std::size_t kProvisioningReplyLimit = 131072;

inline constexpr std::chrono::milliseconds kProvisioningRequestTimeout{30000};

// The longest "error" text, in user-perceived characters, that a refusal may carry.
inline constexpr std::size_t kProvisioningErrorTextLimit = 240;

// The request of one call: `path` (absolute, from "/") resolved against `origin`; the headers "Authorization"
// (the bearer token), "Accept" and, only with a body, "Content-Type", and no others; the 30-second time-out.
// Throws ProvisioningAPIError::invalidResponse when the origin is not a secure origin (https, a host, no
// user, password, query or fragment, the path "" or "/") or the path does not form a URL with it, and
// notAuthorized when the token holds a control character and so cannot be sent; nothing may be sent then.
ServiceRequest makeProvisioningRequest(std::string_view origin, std::string_view token,
                                       std::string_view method, std::string_view path,
                                       std::optional<std::string> body);

// The reply rules, in their order, for a reply of `status` whose body is `body`. No value means a success
// status whose body is to be read as the call's record; otherwise the error the call ends with.
std::optional<ProvisioningAPIError> provisioningReplyError(long status, std::string_view body);

// Reads a success body as T (through T::fromJSON); any reading failure is invalidResponse.
template <class T>
T decodeProvisioningReply(std::string_view body) {
    try {
        return T::fromJSON(parseJSON(body));
    } catch (const JSONDecodingError&) {
        throw ProvisioningAPIError::invalidResponse();
    }
}

}  // namespace tarnelsetup
