// Single-instance ownership for this user, taken before a launch makes anything else.
//
// The instance is the process that holds an exclusive lock (flock) on a file beside the callback socket; it
// keeps it for its whole life, and the kernel frees it when the process ends however it ends. Only the holder
// removes or binds the socket, so a socket left by an ended instance is replaced and a live one never is. The
// holder binds the socket at once, before it builds anything else: a launch that comes while it is still
// starting waits in the socket's queue and is answered once its router runs.
//
// A launch that cannot take the lock hands its messages (links, or the bare scheme asking the instance to
// come forward) to the holder and runs no further. Everything here blocks its caller; any thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvanecallbackrouter {

// How long a launch keeps offering its messages to an instance that has not taken them (still starting).
inline constexpr std::chrono::milliseconds handOverPatience{10000};

class InstanceLock {
  public:
    // The lock, or no value when another process holds it. Throws std::invalid_argument for a runtime folder
    // that is not an absolute path to a folder; std::system_error when the private folder or the lock file
    // cannot be made or is not this user's.
    static std::optional<InstanceLock> tryAcquire(const std::filesystem::path& runtimeDirectory);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

    const std::filesystem::path& runtimeDirectory() const { return runtimeDirectory_; }
    static std::filesystem::path lockPath(const std::filesystem::path& runtimeDirectory);

  private:
    InstanceLock(std::filesystem::path runtimeDirectory, int descriptor);

    std::filesystem::path runtimeDirectory_;
    int descriptor_ = -1;
};

// The callback socket, bound (mode 0600) and listening. Made only by the lock's holder; removes the socket
// file when destroyed.
class CallbackListener {
  public:
    // Replaces a socket file left by an ended instance. Throws std::system_error (errno kept), or
    // std::invalid_argument when the socket's path is too long for a socket address.
    explicit CallbackListener(const InstanceLock& owner);

    CallbackListener(CallbackListener&& other) noexcept;
    CallbackListener& operator=(CallbackListener&& other) noexcept;
    ~CallbackListener();

    int descriptor() const { return descriptor_; }

  private:
    void close();

    std::filesystem::path socketPath_;
    int descriptor_ = -1;
};

struct InstanceClaim {
    // Set when this launch is the instance.
    std::optional<InstanceLock> lock;
    // Set with the lock unless the socket could not be bound; then `listenerError` says why.
    std::optional<CallbackListener> listener;
    std::string listenerError;
    // For the instance: the messages no other process took, in order, which are now its own to handle.
    std::vector<std::string> undelivered;
};

// Thrown when an instance holds the lock but did not take a message within the patience.
class HandOverFailed : public std::runtime_error {
  public:
    HandOverFailed() : std::runtime_error("another instance runs but did not take the link") {}
};

// Takes the instance, or hands `messages`, in order, to the one that has it. Returns with the lock (and the
// messages no one took) when this launch is the instance, without it once the instance took every message.
// While another process holds the lock without taking a message, tries again, taking the lock should that
// process end, for at most `patience`; then throws HandOverFailed. Throws what tryAcquire throws.
InstanceClaim claimInstance(const std::filesystem::path& runtimeDirectory, std::vector<std::string> messages,
                            std::chrono::milliseconds patience = handOverPatience);

enum class HandOver { delivered, noInstance, notTaken };

// Hands one message to the instance without ever becoming it (the desktop's forwarder): delivered once the
// instance took it; noInstance as soon as no process holds the lock; notTaken when the holder did not take it
// within `patience`.
HandOver handOverToInstance(const std::filesystem::path& runtimeDirectory, std::string_view message,
                            std::chrono::milliseconds patience = handOverPatience);

}  // namespace corvanecallbackrouter
