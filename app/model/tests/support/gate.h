// Gate: holds worker threads at a point until the test opens it, and lets the test wait until they arrived,
// so a test can order concurrent work without sleeping.
#pragma once

#include <condition_variable>
#include <mutex>

namespace tarnelapp::testing {

class Gate {
  public:
    void close();
    void open();
    // Blocks while closed; counts the arrival first and wakes the main event loop.
    void pass();
    // Blocks the test until `count` callers have arrived in total; false after a generous guard time (a
    // fault). Only for arrivals that need no event-loop turn on the way; else use runUntil on arrivals().
    bool waitForArrivals(int count);
    int arrivals() const;

  private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool closed_ = false;
    int arrivals_ = 0;
};

}  // namespace tarnelapp::testing
