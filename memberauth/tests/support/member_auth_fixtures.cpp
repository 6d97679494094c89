/*
 * Builds the shared fixtures of the sign-in tests: fixed sessions and configuration, a JSON reply
 * body, a transport and a browser that record each call and then hand it to a function the test
 * supplies, and two waiting aids. ScriptedTransport::transport() returns a callable that captures
 * `this`, so the ScriptedTransport must outlive every transport made from it. Each call is
 * recorded before the responder or answer runs, so requests() and openedURLs() still list a call
 * whose handler then throws. eventually() polls a condition, and Gate holds a worker at wait()
 * until the test calls open().
 */
#include "member_auth_fixtures.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "tarnelsetup/json_writer.h"

namespace corvanememberauth::testing {

CorvaneMemberSession sampleSession(std::optional<MemberAuthInstant> expiresAt, std::string token) {
    return CorvaneMemberSession(std::move(token), *tarnelsetup::URL::parse("https://corvane.example"), {"m1", "w1"},
                                "Studio", "owner", {"tarnels:write"}, expiresAt);
}

MemberAuthInstant daysFromNow(double days) {
    // Multiplies by 86400 seconds per day, so daysFromNow(1.5) adds a count of 129600 in the
    // clock's duration; a negative number of days gives an instant in the past.
    return ReferenceDateClock::now() + ReferenceDateClock::duration(days * 86400);
}

MemberAuthConfiguration sampleConfiguration(const std::string& origin) {
    return MemberAuthConfiguration{*tarnelsetup::URL::parse(origin),
                                   "corvane-tarnel-setup",
                                   "auth",
                                   "/v1/auth/tarnel-setup/clerk-config",
                                   "/v1/auth/tarnel-setup/exchange",
                                   "/v1/auth/tarnel-setup/refresh",
                                   30,
                                   "tarnel_setup"};
}

std::string exchangeReply(const std::string& token, const std::string& expiresAt, const std::string& memberID,
                          const std::string& workspaceID, const std::string& baseURL) {
    // Role and scopes are fixed at "owner" and "tarnels:write", as in sampleSession; `expiresAt`
    // goes into the body as given, so a test can send any text there.
    return tarnelsetup::writeJSON(nlohmann::json{{"token", token},
                                                 {"studioName", "Studio"},
                                                 {"baseUrl", baseURL},
                                                 {"workspaceId", workspaceID},
                                                 {"memberId", memberID},
                                                 {"role", "owner"},
                                                 {"scopes", {"tarnels:write"}},
                                                 {"expiresAt", expiresAt}});
}

MemberAuthTransport ScriptedTransport::transport() {
    // The stop token is ignored, so a scripted reply is never cut short; the lock covers only the
    // recording, so a responder that blocks does not keep another request from being recorded.
    return MemberAuthTransport{[this](const MemberAuthRequest& request, std::stop_token) {
        {
            std::lock_guard guard(lock_);
            requests_.push_back(request);
        }
        return respond_(request);
    }};
}

std::vector<MemberAuthRequest> ScriptedTransport::requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

std::string FakeBrowser::authenticate(const tarnelsetup::URL& url, const std::string&, const CallbackFilter&,
                                      std::stop_token) {
    {
        std::lock_guard guard(lock_);
        opened_.push_back(url.string());
    }
    // The callback scheme, filter and stop token go unused: whatever `answer_` returns is the
    // callback, and whatever it throws is what authenticate throws.
    return answer_(url);
}

std::vector<std::string> FakeBrowser::openedURLs() const {
    std::lock_guard guard(lock_);
    return opened_;
}

// Returns "" for an unparsable query, a missing name and a name without a value alike; with
// duplicate names the first one wins.
std::string queryValue(const MemberAuthRequest& request, const std::string& name) {
    auto items = request.url.queryItems();
    if (!items) return "";
    for (const auto& item : *items) {
        if (item.name == name) return item.value.value_or("");
    }
    return "";
}

}  // namespace corvanememberauth::testing

namespace corvanememberauth::testing {

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is checked before the deadline, so one that already holds returns true without
    // sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Gate::open() {
    std::lock_guard guard(lock_);
    open_ = true;
    changed_.notify_all();
}

void Gate::wait() {
    std::unique_lock guard(lock_);
    // Set before waiting, so a test polling reached() knows the worker is parked; the predicate
    // also makes a wait() after open() return at once.
    reached_ = true;
    changed_.wait(guard, [&] { return open_; });
}

bool Gate::reached() const {
    std::lock_guard guard(lock_);
    return reached_;
}

}  // namespace corvanememberauth::testing
