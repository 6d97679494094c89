/*
 * Fetches the sign-in page once with curl and returns the redirect target curl reports, failing
 * unless that target is a callback of the given scheme.
 */
#include "page_following_browser.h"

#include "corvanememberauth/member_auth_error.h"
#include "tarneltesting/child_process.h"

namespace tarnelscenario {

std::string PageFollowingBrowser::authenticate(const tarnelsetup::URL& url, const std::string& callbackScheme,
                                               const CallbackFilter&, std::stop_token stop) {
    if (stop.stop_requested()) throw corvanememberauth::MemberAuthError::browserCancelled();
    const auto page = tarneltesting::runToEnd(
        "/usr/bin/curl", {"-sS", "--proto", "=https", "--max-time", "30", "--cacert", caFile_.string(), "-o",
                          "/dev/null", "-w", "%{redirect_url}", url.string()});
    if (stop.stop_requested()) throw corvanememberauth::MemberAuthError::browserCancelled();
    const std::string& callback = page.out;
    if (page.exitCode() != 0 || callback.rfind(callbackScheme + ":", 0) != 0) {
        throw corvanememberauth::MemberAuthError::browserUnavailable();
    }
    return callback;
}

}  // namespace tarnelscenario
