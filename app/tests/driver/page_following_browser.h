// PageFollowingBrowser: the scenarios' sign-in browser. It asks for the sign-in page as a browser would
// (HTTPS with curl, trusting only the given CA, no redirect followed) and ends the sign-in with the page's
// redirect target, which the fake service's page answers at once: the callback URL the desktop's link
// handler would bring back to the application.
//
// authenticate blocks its caller (the sign-in runs it off the main thread) and fails with browserUnavailable
// when the page cannot be fetched or names no callback of the scheme, and with browserCancelled when `stop`
// is requested before it answers.
#pragma once

#include <filesystem>

#include "corvanememberauth/member_auth_browser.h"

namespace tarnelscenario {

class PageFollowingBrowser : public corvanememberauth::MemberAuthBrowser {
  public:
    explicit PageFollowingBrowser(std::filesystem::path caFile) : caFile_(std::move(caFile)) {}

    std::string authenticate(const tarnelsetup::URL& url, const std::string& callbackScheme,
                             const CallbackFilter& answersThisSignIn, std::stop_token stop) override;

  private:
    std::filesystem::path caFile_;
};

}  // namespace tarnelscenario
