// UniqueFd: owns one file descriptor and closes it on every exit. The destructor and reset() ignore errors
// while closing, as callers that need a durable file fsync it first; close() is for a caller that must see
// them. Not thread-safe: one owner at a time.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace tarnelsetup {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes now; a failing close is std::system_error (the descriptor is gone either way).
    void close() {
        if (::close(release()) != 0) throw std::system_error(errno, std::generic_category(), "close");
    }

private:
    int fd_ = -1;
};

}  // namespace tarnelsetup
