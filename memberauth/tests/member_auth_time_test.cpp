#include "corvanememberauth/member_auth_time.h"

#include <gtest/gtest.h>

namespace corvanememberauth {
namespace {

TEST(MemberAuthTimeTest, InternetDateTimeTable) {
    // 2030-01-02T03:04:05Z is 1893553445 seconds after the Unix epoch.
    const double base = 1893553445.0 - ReferenceDateClock::unixOffset;
    struct Row {
        std::string text;
        std::optional<double> seconds;
    };
    const std::vector<Row> rows{
        {"2030-01-02T03:04:05Z", base},
        {"2030-01-02T03:04:05.678Z", base + 0.678},
        {"2030-01-02T04:04:05+01:00", base},
        {"2030-01-01T22:04:05-05:00", base},
        {"2001-01-01T00:00:00Z", 0.0},
        {"2030-01-02", std::nullopt},
        {"2030-01-02T03:04:05", std::nullopt},
        {"2030-01-02 03:04:05Z", std::nullopt},
        {"2030-02-30T03:04:05Z", std::nullopt},
        {"2030-01-02T24:00:00Z", std::nullopt},
        {"2030-01-02T03:04:05.Z", std::nullopt},
        {"2030-01-02T03:04:05+0100", std::nullopt},
        {"2030-01-02T03:04:05Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        auto parsed = parseInternetDateTime(row.text);
        ASSERT_EQ(parsed.has_value(), row.seconds.has_value()) << row.text;
        if (parsed) {
            EXPECT_NEAR(referenceSeconds(*parsed), *row.seconds, 1e-6) << row.text;
        }
    }
}

}  // namespace
}  // namespace corvanememberauth
