/*
 * Implements the instance lock, the callback socket's listener and the two hand-over loops. The
 * lock is a non-blocking exclusive flock on a file in the private folder, and a listener can only
 * be made from a held lock. claimInstance and handOverToInstance repeat trying or probing the
 * lock, forwarding through forwardToRunningInstance and sleeping kRetryInterval until their
 * deadline.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "corvanecallbackrouter/callback_router.h"
#include "corvanecallbackrouter/instance_claim.h"
#include "private_folder.h"

namespace corvanecallbackrouter {
namespace {

using Clock = std::chrono::steady_clock;

// A holder that is still starting binds within moments; this is how often a waiting launch looks again.
constexpr std::chrono::milliseconds kRetryInterval{20};

// Returns 0 or the failure's errno; LOCK_NB makes a held lock fail with EWOULDBLOCK instead of
// waiting.
int takeLock(int descriptor, int operation) {
    while (true) {
        if (::flock(descriptor, operation | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

// Whether some process holds the lock now; a probe that holds it for an instant only.
bool lockHeld(const std::filesystem::path& runtimeDirectory) {
    // A missing lock file counts as no holder; a shared lock is refused with EWOULDBLOCK only
    // while another process holds the exclusive one.
    const int descriptor =
        ::open(InstanceLock::lockPath(runtimeDirectory).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    const bool held = takeLock(descriptor, LOCK_SH) == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

std::chrono::milliseconds remaining(Clock::time_point deadline) {
    // Truncates to whole milliseconds and never goes below zero, so a passed deadline gives zero
    // patience.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace

std::filesystem::path InstanceLock::lockPath(const std::filesystem::path& runtimeDirectory) {
    return CallbackRouter::socketPath(runtimeDirectory).parent_path() / "instance.lock";
}

std::optional<InstanceLock> InstanceLock::tryAcquire(const std::filesystem::path& runtimeDirectory) {
    if (runtimeDirectory.empty() || !runtimeDirectory.is_absolute() ||
        !std::filesystem::is_directory(runtimeDirectory)) {
        throw std::invalid_argument("no runtime folder for the instance lock");
    }
    const auto path = lockPath(runtimeDirectory);
    detail::preparePrivateFolder(path.parent_path());
    // O_NOFOLLOW refuses a symbolic link in the file's place; O_CLOEXEC keeps started programs
    // from inheriting the descriptor, which would keep the lock held after this process ends.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) detail::systemFailure("instance lock");
    struct stat info {};
    // A file that is not regular or not owned by this uid is refused with EPERM.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(descriptor);
        errno = EPERM;
        detail::systemFailure("instance lock is not this user's");
    }
    if (const int failure = takeLock(descriptor, LOCK_EX); failure != 0) {
        ::close(descriptor);
        // Only a lock held elsewhere gives no value; every other failure throws with its errno.
        if (failure == EWOULDBLOCK) return std::nullopt;
        errno = failure;
        detail::systemFailure("instance lock");
    }
    return InstanceLock(runtimeDirectory, descriptor);
}

InstanceLock::InstanceLock(std::filesystem::path runtimeDirectory, int descriptor)
    : runtimeDirectory_(std::move(runtimeDirectory)), descriptor_(descriptor) {}

// The moved-from lock gets -1, so its destructor does not close, and thereby release, the lock now
// owned here.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : runtimeDirectory_(std::move(other.runtimeDirectory_)),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        runtimeDirectory_ = std::move(other.runtimeDirectory_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

CallbackListener::CallbackListener(const InstanceLock& owner)
    : socketPath_(CallbackRouter::socketPath(owner.runtimeDirectory())) {
    // The address is built before the unlink, so a path too long for it throws with the old file
    // still in place.
    const auto address = detail::addressOf(socketPath_);
    // Safe only because the lock is held: no live instance can own this file.
    ::unlink(socketPath_.c_str());
    descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor_ < 0) detail::systemFailure("callback socket");
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(descriptor_, 64) != 0) {
        // errno is saved because close and unlink may change it; the file just bound is removed.
        const int saved = errno;
        ::close(descriptor_);
        ::unlink(socketPath_.c_str());
        errno = saved;
        detail::systemFailure("callback socket");
    }
}

CallbackListener::CallbackListener(CallbackListener&& other) noexcept
    : socketPath_(std::move(other.socketPath_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

CallbackListener& CallbackListener::operator=(CallbackListener&& other) noexcept {
    if (this != &other) {
        close();
        socketPath_ = std::move(other.socketPath_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

CallbackListener::~CallbackListener() {
    close();
}

void CallbackListener::close() {
    // A moved-from listener holds -1 and so never removes the path its new owner serves.
    if (descriptor_ < 0) return;
    ::close(std::exchange(descriptor_, -1));
    ::unlink(socketPath_.c_str());
}

InstanceClaim claimInstance(const std::filesystem::path& runtimeDirectory, std::vector<std::string> messages,
                            std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    // Counts the messages the holder took, always a prefix of `messages`.
    std::size_t taken = 0;
    InstanceClaim claim;
    while (true) {
        if ((claim.lock = InstanceLock::tryAcquire(runtimeDirectory))) {
            try {
                // A bind failure is recorded, not thrown, so the caller still keeps the lock.
                claim.listener.emplace(*claim.lock);
            } catch (const std::exception& error) {
                claim.listenerError = error.what();
            }
            // Example: of three messages, the holder took two before it ended, so `undelivered`
            // gets only the third.
            claim.undelivered.assign(messages.begin() + static_cast<std::ptrdiff_t>(taken), messages.end());
            return claim;
        }
        // Stops at the first message not taken, so a later one never goes before an earlier one.
        while (taken < messages.size() &&
               forwardToRunningInstance(runtimeDirectory, messages[taken], remaining(deadline))) {
            ++taken;
        }
        // With no messages and the lock held elsewhere, this returns at once with an empty claim.
        if (taken == messages.size()) return claim;
        if (Clock::now() >= deadline) throw HandOverFailed();
        std::this_thread::sleep_for(std::min(kRetryInterval, remaining(deadline)));
    }
}

HandOver handOverToInstance(const std::filesystem::path& runtimeDirectory, std::string_view message,
                            std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    while (true) {
        // Delivery is tried first; only when it fails does the probe tell no instance from one
        // still starting.
        if (forwardToRunningInstance(runtimeDirectory, message, remaining(deadline)))
            return HandOver::delivered;
        if (!lockHeld(runtimeDirectory)) return HandOver::noInstance;
        if (Clock::now() >= deadline) return HandOver::notTaken;
        std::this_thread::sleep_for(std::min(kRetryInterval, remaining(deadline)));
    }
}

}  // namespace corvanecallbackrouter
