// UniqueFD: owns one file descriptor and closes it on every exit; errors while closing are ignored, as
// callers that need a durable file fsync it first.
#pragma once

#include <unistd.h>

#include <utility>

namespace tarnelsetup {

class UniqueFD {
public:
    UniqueFD() = default;
    explicit UniqueFD(int fd) : fd_(fd) {}
    ~UniqueFD() { reset(); }
    UniqueFD(UniqueFD&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFD& operator=(UniqueFD&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFD(const UniqueFD&) = delete;
    UniqueFD& operator=(const UniqueFD&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

}  // namespace tarnelsetup
