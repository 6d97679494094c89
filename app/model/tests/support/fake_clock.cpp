/*
 * A manual clock for tests: now only moves when advance is called, and alarms are entries that
 * advance rings once they fall due. The handle that alarm returns cancels its entry when
 * destroyed.
 */
#include <algorithm>

#include "fake_ports.h"

namespace tarnelapp::testing {

tarnelsetup::Timestamp testNow() {
    // 2025-06-01T12:00:00Z
    return tarnelsetup::Timestamp(std::chrono::seconds(1748779200));
}

namespace {

struct FakeAlarm : Alarm {
    explicit FakeAlarm(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~FakeAlarm() override { cancel_(); }
    std::function<void()> cancel_;
};

}  // namespace

std::unique_ptr<Alarm> FakeClock::alarm(std::chrono::milliseconds delay, std::function<void()> ring) {
    auto entry = std::make_shared<Entry>(Entry{now_ + delay, std::move(ring)});
    entries_.push_back(entry);
    // The handle shares the entry, so dropping it marks the alarm dead even after it fired or was
    // erased.
    return std::make_unique<FakeAlarm>([entry] { entry->live = false; });
}

void FakeClock::advance(std::chrono::milliseconds by) {
    now_ += by;
    // Rings run from a copy sorted by due time, stable so equal times keep registration order. An
    // alarm set from inside a ring is not in the copy and waits for the next advance, even with
    // zero delay.
    auto due = entries_;
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });
    for (const auto& entry : due) {
        if (entry->live && entry->due <= now_) {
            entry->live = false;
            entry->ring();
        }
    }
    std::erase_if(entries_, [](const auto& entry) { return !entry->live; });
}

int FakeClock::pendingAlarms() const {
    return int(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->live; }));
}

}  // namespace tarnelapp::testing
