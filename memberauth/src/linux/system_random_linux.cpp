/*
 * Fills a buffer from the kernel's random source with getrandom. It loops because a call may
 * return fewer bytes than asked and retries when a signal interrupts it; any other failure throws
 * sessionStoreFailure with errno.
 */
#include <sys/random.h>

#include <cerrno>

#include "corvanememberauth/member_auth_error.h"
#include "system_random.h"

namespace corvanememberauth {

void fillWithSystemRandom(std::span<std::uint8_t> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        ssize_t got = getrandom(buffer.data() + filled, buffer.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw MemberAuthError::sessionStoreFailure(errno);
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace corvanememberauth
