/*
 * Applies the acceptance rules to one message and passes it on: size bounds, a parsable URL whose
 * scheme equals the callback scheme ignoring ASCII case, then the sign-in sink or the deep-link
 * sink chosen by host.
 */
#include "corvanecallbackrouter/callback_router.h"

#include <algorithm>

#include "corvanememberauth/member_auth_callback.h"
#include "tarnelsetup/url.h"

namespace corvanecallbackrouter {

std::filesystem::path CallbackRouter::socketPath(const std::filesystem::path& runtimeDirectory) {
    return runtimeDirectory / "corvane-tarnel-setup" / "callback.socket";
}

void CallbackRouter::route(std::string_view message) {
    if (message.empty() || message.size() > messageLimit) return;
    auto url = tarnelsetup::URL::parse(message);
    if (!url || !url->scheme()) return;
    std::string expected = callbackScheme_;
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    if (url->lowercaseScheme() != expected) return;
    // Copied so the posted task owns its text once the caller's buffer is gone.
    std::string text(message);
    if (corvanememberauth::callbackHostMatches(*url, callbackHost_)) {
        mainThread_->post([sink = signInCallback_, text] { sink(text); });
    } else {
        mainThread_->post([sink = deepLink_, text] { sink(text); });
    }
}

}  // namespace corvanecallbackrouter
