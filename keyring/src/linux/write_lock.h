// WriteLock: an exclusive advisory lock (flock) on "write.lock" in a private folder, held for the object's
// life.
//
// The folder is created with mode 0700 when missing; an existing one must be a real directory (not a symbolic
// link) owned by the effective user with no group or other permissions, and the lock file must be a regular
// file of that user opened without following a link. flock belongs to the open file, so two threads of one
// process exclude each other just as two processes do.
#pragma once

#include <filesystem>
#include <optional>

namespace tarnelkeyring {

class WriteLock {
  public:
    // Blocks until the lock is held. No value when the folder or file is unusable.
    static std::optional<WriteLock> acquire(const std::filesystem::path& folder);

    WriteLock(WriteLock&& other) noexcept;
    WriteLock& operator=(WriteLock&&) = delete;
    WriteLock(const WriteLock&) = delete;
    ~WriteLock();

  private:
    explicit WriteLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace tarnelkeyring
