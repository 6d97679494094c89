/*
 * Runs one sign-in at a time in the system browser and blocks the calling thread until a matching
 * callback URL, an error, a stop request or the time-out ends it. Each authenticate call builds a
 * Call that holds its single outcome. The slot for the open sign-in lives in State, which its
 * comment limits to the main thread, and authenticate reaches it only through posted tasks.
 * authenticate posts start, waits for approval or an outcome, opens the URL without holding the
 * lock, and then waits up to timeout_ before cancelling. deliverCallback ends the open Call with
 * the URL when that Call's filter accepts it.
 */
#include "corvanememberauth/system_member_auth_browser.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <variant>

#include "corvanememberauth/member_auth_error.h"

namespace corvanememberauth {

// One authenticate call. Its outcome is set once; the caller waits on it.
struct SystemMemberAuthBrowser::Call {
    // The filter decides which callback URLs belong to this sign-in.
    explicit Call(CallbackFilter filter) : answersThisSignIn(std::move(filter)) {}

    const CallbackFilter answersThisSignIn;
    std::mutex lock;
    std::condition_variable changed;
    bool approved = false;   // the start step made it the open sign-in
    bool cancelled = false;  // stop, time-out: it must not open or stay open
    // Holds either the callback URL or the error, and stays empty until the first finish.
    std::optional<std::variant<std::string, MemberAuthError>> outcome;

    void finish(std::variant<std::string, MemberAuthError> result) {
        std::lock_guard guard(lock);
        // Only the first result counts. A later finish, such as a cancel that loses a race with a
        // callback, still notifies but changes nothing.
        if (!outcome) outcome = std::move(result);
        changed.notify_all();
    }
};

// Touched on the main thread only.
struct SystemMemberAuthBrowser::State {
    std::weak_ptr<BrowserContext> presentationContextProvider;
    std::shared_ptr<Call> activeSession;

    void start(const std::shared_ptr<Call>& call) {
        // The flag is read under the call's lock because requestCancel sets it from another
        // thread.
        bool cancelled;
        {
            std::lock_guard guard(call->lock);
            cancelled = call->cancelled;
        }
        // A call cancelled before its start task runs ends without ever taking the slot.
        if (cancelled) return call->finish(MemberAuthError::browserCancelled());
        // A second sign-in while one is open gets browserUnavailable, and the first keeps the
        // slot.
        if (activeSession) return call->finish(MemberAuthError::browserUnavailable());
        activeSession = call;
        std::lock_guard guard(call->lock);
        // Setting this under the call's lock lets the waiting thread's predicate see it.
        call->approved = true;
        call->changed.notify_all();
    }

    // Ends `call` with `error` and frees the slot, but only while the slot still holds that call, so a stale
    // ending never takes the slot from a newer sign-in.
    void end(const std::shared_ptr<Call>& call, MemberAuthError error) {
        if (activeSession == call) activeSession.reset();
        call->finish(std::move(error));
    }

    void cancel(const std::shared_ptr<Call>& call) {
        end(call, MemberAuthError::browserCancelled());
    }
};

SystemMemberAuthBrowser::SystemMemberAuthBrowser(std::weak_ptr<BrowserContext> presentationContextProvider,
                                                 std::shared_ptr<BrowserLauncher> launcher,
                                                 std::shared_ptr<MainThreadExecutor> mainThread,
                                                 std::chrono::milliseconds timeout)
    : state_(std::make_shared<State>()),
      launcher_(std::move(launcher)),
      mainThread_(std::move(mainThread)),
      timeout_(timeout) {
    state_->presentationContextProvider = std::move(presentationContextProvider);
}

std::string SystemMemberAuthBrowser::authenticate(const tarnelsetup::URL& url, const std::string&,
                                                  const CallbackFilter& answersThisSignIn,
                                                  std::stop_token stop) {
    // The Call is shared with the posted tasks and the stop callback, so it stays alive if they
    // run after this function returns.
    auto call = std::make_shared<Call>(answersThisSignIn);
    auto state = state_;
    auto executor = mainThread_;
    // Sets the flag at most once and posts one slot release. It does nothing once an outcome
    // exists, so the stop path and the time-out path never both post a cancel.
    auto requestCancel = [call, state, executor] {
        {
            std::lock_guard guard(call->lock);
            if (call->outcome || call->cancelled) return;
            call->cancelled = true;
        }
        executor->post([call, state] { state->cancel(call); });
    };
    // If a stop is already requested, the standard library runs the callback here, before start is
    // posted. start then sees the flag and ends the call with browserCancelled.
    std::stop_callback onStop(stop, requestCancel);
    executor->post([call, state] { state->start(call); });

    std::unique_lock guard(call->lock);
    // Wakes once start has either approved the call or ended it.
    call->changed.wait(guard, [&] { return call->approved || call->outcome.has_value(); });
    // The browser opens only for an approved call that nobody cancelled in the meantime.
    if (!call->outcome && !call->cancelled) {
        // The lock is released while the launcher runs, so finish and requestCancel on other
        // threads are not held up.
        guard.unlock();
        try {
            launcher_->open(url);
        } catch (const std::exception&) {
            // A launcher failure is ended on the main thread so that the slot is freed there as
            // well.
            executor->post([call, state] { state->end(call, MemberAuthError::browserUnavailable()); });
        }
        guard.lock();
    }
    // The time-out is counted from here, after the browser was asked to open.
    if (!call->changed.wait_for(guard, timeout_, [&] { return call->outcome.has_value(); })) {
        guard.unlock();
        // After the time-out, the wait has no limit. The posted cancel, or a callback that got in
        // first, sets the outcome.
        requestCancel();
        guard.lock();
        call->changed.wait(guard, [&] { return call->outcome.has_value(); });
    }
    // Every path above leaves the outcome set.
    if (auto* error = std::get_if<MemberAuthError>(&*call->outcome)) throw *error;
    return std::get<std::string>(*call->outcome);
}

bool SystemMemberAuthBrowser::deliverCallback(const std::string& url) {
    const auto& active = state_->activeSession;
    // Another program's callback (any can open the scheme) must not end the sign-in it does not answer.
    if (!active || !active->answersThisSignIn(url)) return false;
    auto call = std::move(state_->activeSession);
    // The slot is emptied before finish, so a new sign-in can take it.
    state_->activeSession.reset();
    call->finish(url);
    // The window is raised only if the context still exists.
    if (auto context = state_->presentationContextProvider.lock()) context->raiseWindow();
    return true;
}

}  // namespace corvanememberauth
