// Shared test fixtures of the sign-in library: sessions, a fake browser and a scripted transport.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "corvanememberauth/member_auth_browser.h"
#include "corvanememberauth/member_auth_configuration.h"
#include "corvanememberauth/member_auth_error.h"
#include "corvanememberauth/member_auth_transport.h"
#include "corvanememberauth/member_session.h"

namespace corvanememberauth::testing {

// A valid session for member "m1" in workspace "w1" at https://corvane.example, expiring at `expiresAt`.
CorvaneMemberSession sampleSession(std::optional<MemberAuthInstant> expiresAt, std::string token = "token-1");

MemberAuthInstant daysFromNow(double days);

// The application's configuration at `origin`.
MemberAuthConfiguration sampleConfiguration(const std::string& origin = "https://corvane.example");

// An exchange or refresh reply body.
std::string exchangeReply(const std::string& token, const std::string& expiresAt, const std::string& memberID = "m1",
                          const std::string& workspaceID = "w1",
                          const std::string& baseURL = "https://corvane.example");

// Answers each request through `respond` and records it.
class ScriptedTransport {
public:
    using Responder = std::function<MemberAuthReply(const MemberAuthRequest&)>;
    explicit ScriptedTransport(Responder respond) : respond_(std::move(respond)) {}

    MemberAuthTransport transport();
    std::vector<MemberAuthRequest> requests() const;

private:
    Responder respond_;
    mutable std::mutex lock_;
    std::vector<MemberAuthRequest> requests_;
};

// A browser that answers with a callback built from the "state" it finds in the last recorded sign-in
// configuration request, or fails with the given error.
class FakeBrowser : public MemberAuthBrowser {
public:
    using Answer = std::function<std::string(const tarnelsetup::URL& url)>;
    explicit FakeBrowser(Answer answer) : answer_(std::move(answer)) {}

    std::string authenticate(const tarnelsetup::URL& url, const std::string& callbackScheme,
                             const CallbackFilter& answersThisSignIn, std::stop_token stop) override;

    std::vector<std::string> openedURLs() const;

private:
    Answer answer_;
    mutable std::mutex lock_;
    std::vector<std::string> opened_;
};

// The MemberAuthError that `call` throws; no value when it returns.
template <typename Call>
std::optional<MemberAuthError> errorOf(Call call) {
    try {
        call();
    } catch (const MemberAuthError& error) {
        return error;
    }
    return std::nullopt;
}

// The value of `name` in the request's query, or "" when absent.
std::string queryValue(const MemberAuthRequest& request, const std::string& name);

}  // namespace corvanememberauth::testing

namespace corvanememberauth::testing {

// Waits until `condition` holds, for at most ten seconds; returns whether it did.
bool eventually(const std::function<bool()>& condition);

// A gate that work waits at until the test opens it.
class Gate {
public:
    void open();
    void wait();
    // Whether someone has reached wait().
    bool reached() const;

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
    bool reached_ = false;
};

}  // namespace corvanememberauth::testing
