#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "recovery_key_files.h"

namespace tarnelsetup::recovery_key_files {
// Creates a new owner-only file and writes all of bytes to it. The file is synced before it counts
// as written, and after any failed write, sync or close it is removed again.
NewFileOutcome writeNewPrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL also refuses a symbolic link at the path, dangling or not.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only EEXIST maps to pathExists; every other open error is openFailed.
    if (fd < 0) return errno == EEXIST ? NewFileOutcome::pathExists : NewFileOutcome::openFailed;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure, which ends a loop that would otherwise never
        // advance.
        if (n <= 0) {
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    if (ok) {
        if (::close(fd) == 0) return NewFileOutcome::written;
    } else {
        ::close(fd);
    }
    ::unlink(path.c_str());
    return NewFileOutcome::writeFailed;
}

}  // namespace tarnelsetup::recovery_key_files
