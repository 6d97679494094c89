// CallbackRouter: receives the URLs of this application's scheme that the desktop hands to a second copy of the
// program (the sign-in callback and the deep links) through a per-user local socket, and routes them.
//
// The socket lives in a folder of mode 0700 in the user's runtime folder (runtime_folder.h), beside the
// instance lock (instance_claim.h); the router runs only for the lock's holder. A message is accepted only
// from a peer of the same user (kernel peer credentials), only up to messageLimit bytes, only when the whole
// of it arrives within messageDeadline of the connection being taken, and only when its scheme is the
// callback scheme (ignoring letter case); anything else is dropped. Connections are read side by side, so a
// slow one holds up no other. The sender of a message read whole gets a one-byte answer; any other connection
// is closed without one. A URL that the sign-in callback rule takes for the callback host goes to
// `signInCallback` (which drops it when no sign-in waits for it); every other one goes to `deepLink`. Both
// run on the main thread through the executor. URLs are never logged: they carry one-time codes.
//
// Construction starts one listening thread; destruction stops and joins it and removes the socket. Failures
// to set up throw std::system_error (errno kept) or std::invalid_argument for a missing runtime folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "corvanecallbackrouter/instance_claim.h"
#include "corvanememberauth/main_thread_executor.h"

namespace corvanecallbackrouter {

class CallbackRouter {
public:
    static constexpr std::size_t messageLimit = 4096;
    static constexpr std::chrono::milliseconds messageDeadline{2000};
    // At most this many connections are read at once; more wait in the socket's queue.
    static constexpr std::size_t connectionLimit = 32;

    // Routes what arrives on the listener of the instance (see claimInstance).
    CallbackRouter(CallbackListener listener, std::string callbackScheme, std::string callbackHost,
                   std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                   std::function<bool(const std::string&)> signInCallback,
                   std::function<void(const std::string&)> deepLink);
    // Takes the instance lock itself (std::system_error with EADDRINUSE when another process holds it) and
    // keeps it for its life.
    CallbackRouter(const std::filesystem::path& runtimeDirectory, std::string callbackScheme,
                   std::string callbackHost,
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
    // Without a listener, binds one with `lock`.
    CallbackRouter(std::optional<InstanceLock> lock, std::optional<CallbackListener> listener,
                   std::string callbackScheme, std::string callbackHost,
                   std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                   std::function<bool(const std::string&)> signInCallback,
                   std::function<void(const std::string&)> deepLink);
    void listen();

    std::string callbackScheme_;
    std::string callbackHost_;
    std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread_;
    std::function<bool(const std::string&)> signInCallback_;
    std::function<void(const std::string&)> deepLink_;
    // The lock outlives the listener, which removes the socket only while the lock is still held.
    std::optional<InstanceLock> lock_;
    std::optional<CallbackListener> listener_;
    int wake_ = -1;
    std::thread thread_;
};

// Hands `url` to the running instance: true once its router has read all of it (whether it then routes or
// drops it is the router's rule); false when none listens, the sending fails, or no answer comes within
// `patience`.
bool forwardToRunningInstance(const std::filesystem::path& runtimeDirectory, std::string_view url,
                              std::chrono::milliseconds patience = handOverPatience);

}  // namespace corvanecallbackrouter
