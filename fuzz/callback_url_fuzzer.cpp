// Feeds URLs to the sign-in callback rule and to the callback router that hands it the desktop's URLs. The
// first byte picks the case: even, the rest is the URL as the desktop passes it; odd, the rest is a code
// that a well-formed callback carries percent-encoded. Every URL the callback rule accepts must reach the
// sign-in through the router, and a well-formed callback gives back exactly the code it carries.
#include <memory>
#include <vector>

#include "corvanecallbackrouter/callback_router.h"
#include "corvanememberauth/member_auth_callback.h"
#include "corvanememberauth/member_auth_error.h"
#include "fuzz_support.h"
#include "tarnelsetup/text.h"
#include "tarnelsetup/url.h"

namespace {

using namespace corvanememberauth;
using fuzzsupport::require;

constexpr std::string_view kScheme = "corvane-tarnel-setup";
constexpr std::string_view kHost = "auth";
constexpr std::string_view kState = "Zq3-state_0123456789";

// Holds the posted steps until the fuzzer runs them, as a main thread would after route() returns.
class HeldSteps : public MainThreadExecutor {
  public:
    void post(std::function<void()> step) override { steps_.push_back(std::move(step)); }
    void runAll() {
        for (auto& step : steps_) step();
        steps_.clear();
    }

  private:
    std::vector<std::function<void()>> steps_;
};

enum class Route { none, signIn, deepLink };

struct Router {
    fuzzsupport::ScratchFolder runtime;
    std::shared_ptr<HeldSteps> steps = std::make_shared<HeldSteps>();
    Route last = Route::none;
    corvanecallbackrouter::CallbackRouter router{runtime.path(),
                                                 std::string(kScheme),
                                                 std::string(kHost),
                                                 steps,
                                                 [this](const std::string&) {
                                                     last = Route::signIn;
                                                     return true;
                                                 },
                                                 [this](const std::string&) { last = Route::deepLink; }};

    Route route(std::string_view url) {
        last = Route::none;
        router.route(url);
        steps->runAll();
        return last;
    }
};

Router& router() {
    static Router shared;
    return shared;
}

void checkURL(std::string_view url) {
    const Route routed = router().route(url);
    std::optional<MemberAuthCallback> callback;
    try {
        callback = parseCallback(url, kState, kScheme, kHost);
    } catch (const MemberAuthError& error) {
        using Kind = MemberAuthError::Kind;
        require(error.kind() == Kind::invalidCallback || error.kind() == Kind::stateMismatch ||
                error.kind() == Kind::callbackError || error.kind() == Kind::missingAuthorizationCode);
        // Only the callback host's URLs get as far as their query.
        if (error.kind() != Kind::invalidCallback && !url.empty() &&
            url.size() <= corvanecallbackrouter::CallbackRouter::messageLimit) {
            require(routed == Route::signIn);
        }
        return;
    }
    require(!callback->code.empty() && callback->state == kState);
    if (!url.empty() && url.size() <= corvanecallbackrouter::CallbackRouter::messageLimit) {
        require(routed == Route::signIn);
    }
}

void checkCode(std::string_view code) {
    const std::string url = std::string(kScheme) + "://" + std::string(kHost) +
                            "?code=" + tarnelsetup::percentEncodedQueryPart(code) +
                            "&state=" + std::string(kState);
    try {
        const auto callback = parseCallback(url, kState, kScheme, kHost);
        require(callback.code == code);
    } catch (const MemberAuthError& error) {
        // An empty code is missing; a code that is not UTF-8 text cannot be read back.
        if (code.empty()) {
            require(error.kind() == MemberAuthError::Kind::missingAuthorizationCode);
        } else {
            require(!tarnelsetup::isValidUTF8(code) &&
                    error.kind() == MemberAuthError::Kind::invalidCallback);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    if (input.byte() % 2 == 0) {
        checkURL(input.rest());
    } else {
        checkCode(input.rest());
    }
    return 0;
}
