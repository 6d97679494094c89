/*
 * Checks SystemClock's two services. An alarm due after zero milliseconds rings once, and only
 * from the event loop. Dropping the returned handle before then means it never rings. now() lies
 * between two readings of the system clock. The local runUntil bounds every wait with a 30 second
 * guard timer.
 */
#include "tarnelplatform/system_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace tarnelplatform {
namespace {

// Turns the event loop until `done` (a guard timer wakes it, so a fault fails instead of hanging).
bool runUntil(const std::function<bool()>& done) {
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(30000);
    while (!done() && guard.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Checked again after the loop, so a timeout returns false.
    return done();
}

TEST(SystemClock, AlarmRingsOnceFromTheEventLoop) {
    SystemClock clock;
    int rings = 0;
    auto alarm = clock.alarm(std::chrono::milliseconds(0), [&] { ++rings; });
    EXPECT_EQ(rings, 0) << "never inside alarm() itself";
    ASSERT_TRUE(runUntil([&] { return rings == 1; }));
    // One more turn of the loop would catch a second ring.
    QCoreApplication::processEvents();
    EXPECT_EQ(rings, 1);
}

TEST(SystemClock, ADroppedAlarmNeverRings) {
    SystemClock clock;
    int dropped = 0;
    int kept = 0;
    auto first = clock.alarm(std::chrono::milliseconds(0), [&] { ++dropped; });
    // The handle is dropped before the loop turns; the second alarm, due at the same moment, marks
    // when the first would have rung.
    first.reset();
    auto second = clock.alarm(std::chrono::milliseconds(0), [&] { ++kept; });
    ASSERT_TRUE(runUntil([&] { return kept == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(dropped, 0);
}

TEST(SystemClock, NowIsTheWallClock) {
    SystemClock clock;
    const auto before = std::chrono::system_clock::now();
    const auto now = clock.now();
    const auto after = std::chrono::system_clock::now();
    // before is truncated to microseconds, so a now() kept at microsecond precision and rounded
    // down still compares as not earlier.
    EXPECT_LE(std::chrono::time_point_cast<std::chrono::microseconds>(before), now);
    EXPECT_GE(after, now);
}

}  // namespace
}  // namespace tarnelplatform
