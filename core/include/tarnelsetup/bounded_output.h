// BoundedOutput: the kept bytes of one output stream of a child process, at most kCapacity of them.
//
// Thread-safe: appends and reads may come from different threads. Bytes beyond the capacity are dropped
// without error, so the reader can keep draining a chatty child.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace tarnelsetup {

class BoundedOutput {
  public:
    static constexpr std::size_t kCapacity = 262144;

    // Keeps the first bytes of `chunk` that still fit below the capacity.
    void append(std::string_view chunk);
    std::string bytes() const;

  private:
    mutable std::mutex lock_;
    std::string storage_;
};

}  // namespace tarnelsetup
