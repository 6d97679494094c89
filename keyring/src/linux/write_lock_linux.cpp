/*
 * Takes the write lock in steps that must each pass: make or find the folder, open it without
 * following a link, check that it is a directory private to this user, open or create the lock
 * file relative to that descriptor, check the file in the same way, then block in flock.
 * Descriptors are closed by FD on every failure.
 */
#include "linux/write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarnelkeyring {
namespace {

class FD {
  public:
    explicit FD(int fd) : fd_(fd) {}
    ~FD() {
        if (fd_ >= 0) ::close(fd_);
    }
    FD(const FD&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

bool privateToUser(int fd, mode_t type) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    return (info.st_mode & S_IFMT) == type && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::optional<WriteLock> WriteLock::acquire(const std::filesystem::path& folder) {
    // EEXIST is accepted here; whether the existing path is usable is checked on the opened
    // descriptor.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    FD directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (directory.get() < 0 || !privateToUser(directory.get(), S_IFDIR)) return std::nullopt;
    FD file(::openat(directory.get(), "write.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0 || !privateToUser(file.get(), S_IFREG)) return std::nullopt;
    // A signal interrupting the wait restarts it; any other flock error gives no lock.
    while (::flock(file.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return std::nullopt;
    }
    return WriteLock(file.release());
}

WriteLock::WriteLock(WriteLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WriteLock::~WriteLock() {
    // Closing the only descriptor of the open file releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarnelkeyring
