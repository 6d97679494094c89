// CallbackRouter: receives the URLs of this application's scheme that the desktop hands to a second copy of the
// program (the sign-in callback and the deep links) through a per-user local socket, and routes them.
//
// The socket lives in a folder of mode 0700 in the user's runtime folder ($XDG_RUNTIME_DIR, given by the
// caller); without one the router refuses to start rather than use a shared folder. A message is accepted only
// from a peer of the same user (kernel peer credentials), only up to messageLimit bytes, and only when its
// scheme is the callback scheme (ignoring letter case); anything else is dropped. A URL that the sign-in
// callback rule takes for the callback host goes to `signInCallback` (which drops it when no sign-in is
// pending); every other one goes to `deepLink`. Both run on the main thread through the executor. URLs are
// never logged: they carry one-time codes.
//
// Construction starts one listening thread; destruction stops and joins it and removes the socket. Failures
// to set up throw std::system_error (errno kept) or std::invalid_argument for a missing runtime folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "corvanememberauth/main_thread_executor.h"

namespace corvanecallbackrouter {

class CallbackRouter {
public:
    static constexpr std::size_t messageLimit = 4096;

    CallbackRouter(const std::filesystem::path& runtimeDirectory, std::string callbackScheme, std::string callbackHost,
                   std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                   std::function<bool(const std::string&)> signInCallback,
                   std::function<void(const std::string&)> deepLink);
    ~CallbackRouter();
    CallbackRouter(const CallbackRouter&) = delete;
    CallbackRouter& operator=(const CallbackRouter&) = delete;

    static std::filesystem::path socketPath(const std::filesystem::path& runtimeDirectory);

    // Routes one received message as the listener does (exposed so the rules are testable from strings).
    void route(std::string_view message);

private:
    void listen();

    std::string callbackScheme_;
    std::string callbackHost_;
    std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread_;
    std::function<bool(const std::string&)> signInCallback_;
    std::function<void(const std::string&)> deepLink_;
    std::filesystem::path socketPath_;
    int listener_ = -1;
    int wake_ = -1;
    std::thread thread_;
};

// Hands `url` to the running instance: true once all of it is written to the instance's socket, which says
// nothing of what the router does with it; false when none listens or the sending fails.
bool forwardToRunningInstance(const std::filesystem::path& runtimeDirectory, std::string_view url);

}  // namespace corvanecallbackrouter
