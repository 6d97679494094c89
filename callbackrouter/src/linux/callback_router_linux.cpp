/*
 * Runs the router's listening thread: one poll loop watches an eventfd that asks it to stop, the
 * listening socket, and each connection still being read. A connection kept (same uid only)
 * collects bytes until its peer closes its side, is routed, then answered with one byte; overlong,
 * failing or late ones are closed unanswered. forwardToRunningInstance is the sending half of the
 * same exchange.
 */
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "corvanecallbackrouter/callback_router.h"
#include "private_folder.h"

namespace corvanecallbackrouter {
namespace {

using Clock = std::chrono::steady_clock;

// The router's answer to a message it read whole.
constexpr char kTaken = 'k';

// Reads the credentials the kernel recorded at connect; failing to read them counts as another
// user.
bool samePeerUser(int connection) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == ::getuid();
}

// One connection being read; it has until `deadline` to send its whole message and close its side.
struct Incoming {
    // Accepted with SOCK_NONBLOCK, so reads end with EAGAIN instead of stalling the thread.
    int descriptor;
    Clock::time_point deadline;
    std::string message;
};

enum class ReadState { waiting, complete, failed };

// Drains what is readable now: end of file means the peer closed its side and the message is
// whole; EAGAIN means more may come. Going over `limit` fails at once, so with 4096 a 4097th byte
// ends the connection.
ReadState readAvailable(Incoming& incoming, std::size_t limit) {
    char buffer[1024];
    while (true) {
        const ssize_t got = ::read(incoming.descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? ReadState::waiting : ReadState::failed;
        if (got == 0) return ReadState::complete;
        incoming.message.append(buffer, static_cast<std::size_t>(got));
        if (incoming.message.size() > limit) return ReadState::failed;
    }
}

// Rounds up, so a deadline 0.3 ms away gives 1, not 0, and poll does not spin; a passed deadline
// gives 0, and the 60000 cap keeps the value within int.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

// Sets EADDRINUSE so the std::system_error thrown for a lock held elsewhere carries it.
InstanceLock lockFor(const std::filesystem::path& runtimeDirectory) {
    auto lock = InstanceLock::tryAcquire(runtimeDirectory);
    if (!lock) {
        errno = EADDRINUSE;
        detail::systemFailure("another instance receives the callbacks");
    }
    return std::move(*lock);
}

}  // namespace

CallbackRouter::CallbackRouter(CallbackListener listener, std::string callbackScheme,
                               std::string callbackHost,
                               std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                               std::function<bool(const std::string&)> signInCallback,
                               std::function<void(const std::string&)> deepLink)
    : CallbackRouter(std::nullopt, std::move(listener), std::move(callbackScheme), std::move(callbackHost),
                     std::move(mainThread), std::move(signInCallback), std::move(deepLink)) {}

CallbackRouter::CallbackRouter(const std::filesystem::path& runtimeDirectory, std::string callbackScheme,
                               std::string callbackHost,
                               std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                               std::function<bool(const std::string&)> signInCallback,
                               std::function<void(const std::string&)> deepLink)
    : CallbackRouter(lockFor(runtimeDirectory), std::nullopt, std::move(callbackScheme),
                     std::move(callbackHost), std::move(mainThread), std::move(signInCallback),
                     std::move(deepLink)) {}

CallbackRouter::CallbackRouter(std::optional<InstanceLock> lock, std::optional<CallbackListener> listener,
                               std::string callbackScheme, std::string callbackHost,
                               std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                               std::function<bool(const std::string&)> signInCallback,
                               std::function<void(const std::string&)> deepLink)
    : callbackScheme_(std::move(callbackScheme)),
      callbackHost_(std::move(callbackHost)),
      mainThread_(std::move(mainThread)),
      signInCallback_(std::move(signInCallback)),
      deepLink_(std::move(deepLink)),
      lock_(std::move(lock)),
      listener_(std::move(listener)) {
    // Binds a listener with the lock just taken when none was given; the thread starts only after
    // the eventfd it polls exists.
    if (!listener_) listener_.emplace(*lock_);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (wake_ < 0) detail::systemFailure("callback socket");
    thread_ = std::thread([this] { listen(); });
}

CallbackRouter::~CallbackRouter() {
    // Writing to the eventfd makes it readable, which ends the poll loop; the join waits for the
    // thread to close its connections before the eventfd is closed.
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(wake_);
}

void CallbackRouter::listen() {
    const int listener = listener_->descriptor();
    std::vector<Incoming> incoming;
    const auto drop = [&](std::size_t index) {
        ::close(incoming[index].descriptor);
        incoming.erase(incoming.begin() + static_cast<std::ptrdiff_t>(index));
    };
    while (true) {
        const auto now = Clock::now();
        // Walks backwards so that erasing moves only entries already visited.
        for (std::size_t i = incoming.size(); i-- > 0;) {
            if (incoming[i].deadline <= now) drop(i);
        }
        std::vector<pollfd> ready{{wake_, POLLIN, 0}, {listener, POLLIN, 0}};
        // A full table leaves new connections queued in the socket until a slot frees.
        if (incoming.size() >= connectionLimit) ready[1].fd = -1;
        // With no connection being read, poll waits without limit for the eventfd or a new
        // connection; otherwise it wakes at the nearest deadline.
        int timeout = -1;
        for (const auto& connection : incoming) {
            ready.push_back({connection.descriptor, POLLIN, 0});
            const int left = millisecondsUntil(connection.deadline);
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        // A poll failure other than an interruption ends the thread.
        if (::poll(ready.data(), ready.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready[0].revents != 0) break;
        // Connections first (their slots are in `ready` from index 2), then the new ones.
        for (std::size_t i = incoming.size(); i-- > 0;) {
            // Entry i maps to ready[i + 2] because `ready` was built before this pass and the
            // backward walk erases only entries at or above i.
            if (ready[i + 2].revents == 0) continue;
            switch (readAvailable(incoming[i], messageLimit)) {
                case ReadState::waiting:
                    break;
                case ReadState::complete: {
                    // Routing comes before the answer, so a sender that sees the byte knows the
                    // message is posted; MSG_DONTWAIT and MSG_NOSIGNAL keep a peer that left or
                    // does not read from blocking the thread or raising SIGPIPE.
                    route(incoming[i].message);
                    [[maybe_unused]] auto answered =
                        ::send(incoming[i].descriptor, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    drop(i);
                    break;
                }
                case ReadState::failed:
                    drop(i);
                    break;
            }
        }
        while (ready[1].revents != 0 && incoming.size() < connectionLimit) {
            // The listening socket is non-blocking, so accept4 fails once the queue is empty and
            // the loop ends.
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0) break;
            if (!samePeerUser(connection)) {
                ::close(connection);
                continue;
            }
            // The deadline counts from the moment of accepting.
            incoming.push_back({connection, Clock::now() + messageDeadline, {}});
        }
    }
    for (const auto& connection : incoming) ::close(connection.descriptor);
}

bool forwardToRunningInstance(const std::filesystem::path& runtimeDirectory, std::string_view url,
                              std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    const auto address = detail::addressOf(CallbackRouter::socketPath(runtimeDirectory));
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return false;
    // Bounds the connect (a full queue) and the sending; a zero time-out would mean none.
    const auto bound = std::max(patience, std::chrono::milliseconds(1));
    // Splits the bound into seconds and microseconds: 2500 ms gives 2 s and 500000 µs; a patience
    // of 0 becomes 1 ms.
    const timeval limit{static_cast<time_t>(bound.count() / 1000),
                        static_cast<suseconds_t>((bound.count() % 1000) * 1000)};
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    bool sent = ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    std::size_t offset = 0;
    while (sent && offset < url.size()) {
        const ssize_t wrote = ::send(connection, url.data() + offset, url.size() - offset, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) sent = false;
        else offset += static_cast<std::size_t>(wrote);
    }
    bool taken = false;
    // Closing the write side is what the router reads as the end of the message.
    if (sent && ::shutdown(connection, SHUT_WR) == 0) {
        while (true) {
            pollfd answer{connection, POLLIN, 0};
            // Waits for the answer only until the overall deadline, part of which the connect and
            // sending may have used.
            const int polled = ::poll(&answer, 1, millisecondsUntil(deadline));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) break;
            char reply = 0;
            const ssize_t got = ::read(connection, &reply, 1);
            if (got < 0 && errno == EINTR) continue;
            // Only the router's one byte counts as taken; end of file, a close without an answer,
            // gives false.
            taken = got == 1 && reply == kTaken;
            break;
        }
    }
    ::close(connection);
    return taken;
}

}  // namespace corvanecallbackrouter
