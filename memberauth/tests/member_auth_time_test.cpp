/*
 * Checks that parsed internet date-times become seconds relative to the reference clock's epoch,
 * which the 2001-01-01T00:00:00Z row shows is zero. The rows cover fractional seconds, non-UTC
 * offsets and an instant before that epoch. The test also checks that converting the current
 * system time agrees with ReferenceDateClock::now within 5 seconds.
 */
#include "corvanememberauth/member_auth_time.h"

#include <gtest/gtest.h>

#include "tarnelsetup/internet_date.h"

namespace corvanememberauth {
namespace {

TEST(MemberAuthTimeTest, TimestampsConvertToReferenceSeconds) {
    // 2030-01-02T03:04:05Z is 1893553445 seconds after the Unix epoch.
    const double base = 1893553445.0 - ReferenceDateClock::unixOffset;
    const std::vector<std::pair<std::string, double>> rows{
        {"2030-01-02T03:04:05Z", base},
        {"2030-01-02T03:04:05.678Z", base + 0.678},
        {"2030-01-02T04:04:05+01:00", base},
        {"2001-01-01T00:00:00Z", 0.0},
        {"2000-12-31T23:59:59.5Z", -0.5},
    };
    for (const auto& [text, seconds] : rows) {
        auto timestamp = tarnelsetup::parseInternetDateTime(text);
        ASSERT_TRUE(timestamp) << text;
        EXPECT_NEAR(referenceSeconds(instantFromTimestamp(*timestamp)), seconds, 1e-6) << text;
    }
    // The system time is truncated to microseconds before being handed to instantFromTimestamp.
    auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    EXPECT_NEAR(referenceSeconds(instantFromTimestamp(now)), referenceSeconds(ReferenceDateClock::now()), 5);
}

}  // namespace
}  // namespace corvanememberauth
