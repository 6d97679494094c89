#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "corvanecallbackrouter/callback_router.h"

namespace corvanecallbackrouter {
namespace {

[[noreturn]] void systemFailure(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof(address.sun_path)) throw std::invalid_argument("callback socket path too long");
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// The private folder for the socket: made 0700 when missing; an existing one must be a real folder of this
// user with no access for others.
void preparePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) systemFailure("callback folder");
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) systemFailure("callback folder");
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        errno = EPERM;
        systemFailure("callback folder is not private");
    }
}

bool samePeerUser(int connection) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
    return credentials.uid == ::getuid();
}

// Reads until the peer closes, giving up past `limit` bytes or after two seconds of silence.
std::optional<std::string> readMessage(int connection, std::size_t limit) {
    std::string message;
    char buffer[1024];
    while (true) {
        pollfd ready{connection, POLLIN, 0};
        if (::poll(&ready, 1, 2000) <= 0) return std::nullopt;
        ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return message;
        message.append(buffer, static_cast<std::size_t>(got));
        if (message.size() > limit) return std::nullopt;
    }
}

}  // namespace

CallbackRouter::CallbackRouter(const std::filesystem::path& runtimeDirectory, std::string callbackScheme,
                               std::string callbackHost,
                               std::shared_ptr<corvanememberauth::MainThreadExecutor> mainThread,
                               std::function<bool(const std::string&)> signInCallback,
                               std::function<void(const std::string&)> deepLink)
    : callbackScheme_(std::move(callbackScheme)),
      callbackHost_(std::move(callbackHost)),
      mainThread_(std::move(mainThread)),
      signInCallback_(std::move(signInCallback)),
      deepLink_(std::move(deepLink)) {
    if (runtimeDirectory.empty() || !runtimeDirectory.is_absolute() || !std::filesystem::is_directory(runtimeDirectory)) {
        throw std::invalid_argument("no runtime folder for the callback socket");
    }
    socketPath_ = socketPath(runtimeDirectory);
    preparePrivateFolder(socketPath_.parent_path());
    const auto address = addressOf(socketPath_);
    // A socket left by an instance that ended is replaced; a live one means another instance owns it.
    if (forwardToRunningInstance(runtimeDirectory, {})) {
        errno = EADDRINUSE;
        systemFailure("another instance receives the callbacks");
    }
    ::unlink(socketPath_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) systemFailure("callback socket");
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(listener_, 8) != 0) {
        int saved = errno;
        ::close(listener_);
        errno = saved;
        systemFailure("callback socket");
    }
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (wake_ < 0) {
        ::close(listener_);
        systemFailure("callback socket");
    }
    thread_ = std::thread([this] { listen(); });
}

CallbackRouter::~CallbackRouter() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(wake_);
    ::close(listener_);
    ::unlink(socketPath_.c_str());
}

void CallbackRouter::listen() {
    while (true) {
        pollfd ready[2] = {{listener_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (ready[1].revents != 0) return;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        if (samePeerUser(connection)) {
            if (auto message = readMessage(connection, messageLimit)) route(*message);
        }
        ::close(connection);
    }
}

bool forwardToRunningInstance(const std::filesystem::path& runtimeDirectory, std::string_view url) {
    const auto address = addressOf(CallbackRouter::socketPath(runtimeDirectory));
    int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return false;
    bool sent = ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    std::size_t offset = 0;
    while (sent && offset < url.size()) {
        ssize_t wrote = ::send(connection, url.data() + offset, url.size() - offset, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) sent = false;
        else offset += static_cast<std::size_t>(wrote);
    }
    ::close(connection);
    return sent;
}

}  // namespace corvanecallbackrouter
