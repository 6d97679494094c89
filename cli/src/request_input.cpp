#include "request_input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace tarnelcli {
namespace {

constexpr int kCancellationCheckMilliseconds = 50;

[[noreturn]] void throwErrno(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

std::string readAwaiting(int fd, std::size_t limit, const tarnelsetup::Cancellation& cancellation) {
    if (fd < 0) throwErrno(EBADF, "read request");
    const int flags = ::fcntl(fd, F_GETFL);
    const bool nonBlocking = flags >= 0 && (flags & O_NONBLOCK) != 0;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        cancellation.check();
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, kCancellationCheckMilliseconds);
        if (ready < 0 && errno != EINTR) throwErrno(errno, "poll request");
        // A pipe opened after its writer left never reports the writer's end to poll; a read that may not
        // wait does: none once bytes have come is the end, while none before any byte may still be a writer
        // to come.
        if (ready <= 0 && !(nonBlocking && !bytes.empty())) continue;
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            throwErrno(errno, "read request");
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace tarnelcli
