// SingleFlight: overlapping calls for one key share one run of the work; every caller gets its result or its
// exception. Thread-safe. The work runs on the first caller's thread, outside the lock.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>

namespace corvanememberauth {

template <typename T>
class SingleFlight {
public:
    T run(const std::string& key, const std::function<T()>& work) {
        std::promise<T> promise;
        std::shared_future<T> inFlight;
        {
            std::lock_guard guard(lock_);
            if (auto found = flights_.find(key); found != flights_.end()) {
                inFlight = found->second.result;
                ++found->second.followers;
            } else {
                flights_.emplace(key, Flight{promise.get_future().share(), 0});
            }
        }
        if (inFlight.valid()) return inFlight.get();
        try {
            T value = work();
            finish(key);
            promise.set_value(value);
            return value;
        } catch (...) {
            finish(key);
            promise.set_exception(std::current_exception());
            throw;
        }
    }

    // How many callers joined the run in flight for `key`.
    std::size_t followers(const std::string& key) const {
        std::lock_guard guard(lock_);
        auto found = flights_.find(key);
        return found == flights_.end() ? 0 : found->second.followers;
    }

private:
    struct Flight {
        std::shared_future<T> result;
        std::size_t followers;
    };

    void finish(const std::string& key) {
        std::lock_guard guard(lock_);
        flights_.erase(key);
    }

    mutable std::mutex lock_;
    std::map<std::string, Flight> flights_;
};

}  // namespace corvanememberauth
