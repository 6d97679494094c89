/*
 * Implements the shared POSIX helpers: errno becomes std::system_error, a path becomes a Unix
 * socket address, and a folder is made or checked. preparePrivateFolder creates with mkdir, then
 * inspects with lstat through isPrivateFolderOfThisUser, so an existing link or foreign folder is
 * refused rather than followed.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "private_folder.h"

namespace corvanecallbackrouter::detail {

void systemFailure(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The copy below also writes the terminating NUL, so a path of exactly sizeof(sun_path)
    // characters is refused.
    if (text.size() >= sizeof(address.sun_path)) throw std::invalid_argument("callback socket path too long");
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

bool isPrivateFolderOfThisUser(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

void preparePrivateFolder(const std::filesystem::path& folder) {
    // EEXIST is tolerated so an existing folder goes on to the same ownership and mode check as a
    // new one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) systemFailure("private folder");
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) systemFailure("private folder");
    if (!isPrivateFolderOfThisUser(info)) {
        // lstat succeeded, so errno is set by hand to give the thrown error a cause.
        errno = EPERM;
        systemFailure("private folder is not this user's alone");
    }
}

}  // namespace corvanecallbackrouter::detail
