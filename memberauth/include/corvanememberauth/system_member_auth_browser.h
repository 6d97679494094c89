// SystemMemberAuthBrowser: the sign-in page in the user's own browser, ended by the callback URL that the
// desktop's URL-scheme handler brings back to this process (see deliverCallback).
//
// One sign-in at a time: a call that starts while another is open ends at once with browserUnavailable and
// leaves the other untouched. A call ends with the callback URL exactly as delivered, with browserUnavailable
// when the launcher fails, or with browserCancelled when `stop` is requested, when no callback answering it
// (its filter) arrives within
// the time-out (the user's browser gives no "closed" event), or when it was cancelled before it started (the
// browser is then never opened). The next call works normally after any of these.
//
// Threads: authenticate blocks its caller and may be called from any thread but the main one. Every read and
// write of the open sign-in happens in steps posted to the main-thread executor, one at a time. deliverCallback
// must be called on the main thread.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "corvanememberauth/browser_context.h"
#include "corvanememberauth/browser_launcher.h"
#include "corvanememberauth/main_thread_executor.h"
#include "corvanememberauth/member_auth_browser.h"

namespace corvanememberauth {

class SystemMemberAuthBrowser : public MemberAuthBrowser {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10 * 60 * 1000};

    SystemMemberAuthBrowser(std::weak_ptr<BrowserContext> presentationContextProvider,
                            std::shared_ptr<BrowserLauncher> launcher, std::shared_ptr<MainThreadExecutor> mainThread,
                            std::chrono::milliseconds timeout = defaultTimeout);

    std::string authenticate(const tarnelsetup::URL& url, const std::string& callbackScheme,
                             const CallbackFilter& answersThisSignIn, std::stop_token stop) override;

    // Main thread: ends the open sign-in with `url` and raises its window. False, and the URL is dropped,
    // when no sign-in is open or the URL does not answer the open one (which then keeps waiting).
    bool deliverCallback(const std::string& url);

private:
    struct Call;
    struct State;
    std::shared_ptr<State> state_;
    std::shared_ptr<BrowserLauncher> launcher_;
    std::shared_ptr<MainThreadExecutor> mainThread_;
    std::chrono::milliseconds timeout_;
};

}  // namespace corvanememberauth
