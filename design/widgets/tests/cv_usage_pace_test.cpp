/*
 * Tests CVUsagePace, which judges whether use in a window is ahead of or behind the clock. It
 * takes a used fraction, an optional window length in seconds, an optional reset date and now.
 * Elapsed share is 1 − (reset − now) / window. Comparing the used share with it gives one of five
 * states, plus an exhaustion time when the current rate would use everything up. The used share is
 * clamped into 0..1, and missing, non-finite or out-of-range timing gives unknown. Statuses and
 * raw string round-trips are checked too.
 */
#include "corvanedesign/cv_usage_pace.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace corvanedesign {
namespace {

using State = CVUsagePace::State;

const CVDate kNow = cvDateFromSeconds(1'750'000'000.0);
constexpr double kWindow = 18000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(CVUsagePaceTest, Judgement) {
    struct Row {
        const char* name;
        double used;
        std::optional<double> window;
        std::optional<double> resetIn;  // seconds after now
        State state;
        std::optional<double> elapsed;
        std::optional<double> exhaustsIn;  // seconds after now, to within a second
        double usedFraction;
    };
    // 12600 s to reset gives 1 − 0.7 = 0.3 elapsed (5400 s), and 0.8 used then runs out after 0.2
    // / 0.8 × 5400 = 1350 s. 0.7 at half gives 0.3 / 0.7 × 9000 ≈ 3857 s. Used shares of 1.4 and
    // infinity clamp to 1 and run out at once, while NaN counts as 0. An infinite window gives 1.0
    // elapsed. A reset a whole window away gives 0 elapsed, which is still unknown.
    const std::vector<Row> rows{
        {"half used half way", 0.5, kWindow, 9000.0, State::onPace, 0.5, std::nullopt, 0.5},
        {"ahead of the clock", 0.7, kWindow, 9000.0, State::runningHot, 0.5, 3857.0, 0.7},
        {"clearly behind", 0.3, kWindow, 9000.0, State::plentyLeft, 0.5, std::nullopt, 0.3},
        {"within the tolerance below", 0.45, kWindow, 9000.0, State::onPace, 0.5, std::nullopt, 0.45},
        {"high use", 0.86, kWindow, 9000.0, State::willRunOut, 0.5, 1465.0, 0.86},
        {"run-out within the lead", 0.8, kWindow, 12600.0, State::willRunOut, 0.3, 1350.0, 0.8},
        {"high use behind the clock", 0.9, kWindow, 900.0, State::onPace, 0.95, std::nullopt, 0.9},
        {"over the allowance", 1.4, kWindow, 9000.0, State::willRunOut, 0.5, 0.0, 1.0},
        {"reset a whole window ahead", 0.5, kWindow, kWindow, State::unknown, 0.0, std::nullopt, 0.5},
        {"reset now", 0.5, kWindow, 0.0, State::unknown, std::nullopt, std::nullopt, 0.5},
        {"reset passed", 0.5, kWindow, -60.0, State::unknown, std::nullopt, std::nullopt, 0.5},
        {"reset beyond the window", 0.5, kWindow, kWindow + 1, State::unknown, std::nullopt, std::nullopt,
         0.5},
        {"just past the minimum", 0.05, kWindow, 0.95 * kWindow, State::onPace, 1 - 0.95, std::nullopt, 0.05},
        {"nothing used", 0.0, kWindow, 9000.0, State::plentyLeft, 0.5, std::nullopt, 0.0},
        {"no window", 1.4, std::nullopt, 9000.0, State::unknown, std::nullopt, std::nullopt, 1.0},
        {"no reset", -0.2, kWindow, std::nullopt, State::unknown, std::nullopt, std::nullopt, 0.0},
        {"zero window", 0.5, 0.0, 9000.0, State::unknown, std::nullopt, std::nullopt, 0.5},
        {"used not a number", kNaN, kWindow, 9000.0, State::plentyLeft, 0.5, std::nullopt, 0.0},
        {"used infinite", kInfinity, kWindow, 9000.0, State::willRunOut, 0.5, 0.0, 1.0},
        {"window not a number", 0.5, kNaN, 9000.0, State::unknown, std::nullopt, std::nullopt, 0.5},
        {"window infinite", 0.5, kInfinity, 9000.0, State::plentyLeft, 1.0, std::nullopt, 0.5},
        {"reset not a number", 0.5, kWindow, kNaN, State::unknown, std::nullopt, std::nullopt, 0.5},
        {"reset infinitely far", 0.5, kWindow, kInfinity, State::unknown, std::nullopt, std::nullopt, 0.5},
        {"both infinite", 0.5, kInfinity, kInfinity, State::unknown, std::nullopt, std::nullopt, 0.5},
    };
    for (const Row& row : rows) {
        // Turns the row's seconds-after-now into a reset date; a missing value means no reset.
        const auto reset = row.resetIn ? std::optional<CVDate>(kNow + CVSeconds(*row.resetIn)) : std::nullopt;
        const CVUsagePace pace(row.used, row.window, reset, kNow);
        EXPECT_EQ(pace.state(), row.state) << row.name;
        EXPECT_EQ(pace.usedFraction(), row.usedFraction) << row.name;
        ASSERT_EQ(pace.elapsedFraction().has_value(), row.elapsed.has_value()) << row.name;
        if (row.elapsed) {
            EXPECT_NEAR(*pace.elapsedFraction(), *row.elapsed, 1e-9) << row.name;
        }
        ASSERT_EQ(pace.exhaustsAt().has_value(), row.exhaustsIn.has_value()) << row.name;
        if (row.exhaustsIn) {
            // Exhaustion is compared in seconds from now with one second of slack, since the
            // expected values are rounded.
            EXPECT_NEAR((*pace.exhaustsAt() - kNow).count(), *row.exhaustsIn, 1.0) << row.name;
        }
    }
}

TEST(CVUsagePaceTest, NowNotANumberIsUnknown) {
    // A NaN now compares equal to a pace with no window and no reset, so all timing is dropped and
    // only the used share remains.
    const CVUsagePace pace(0.5, kWindow, kNow, cvDateFromSeconds(kNaN));
    EXPECT_EQ(pace, CVUsagePace(0.5, std::nullopt, std::nullopt, kNow));
    EXPECT_EQ(pace.state(), State::unknown);
}

TEST(CVUsagePaceTest, StateStatuses) {
    struct Row {
        State state;
        CVStatus::Value status;
    };
    // Plenty left and on pace both map to Working; running hot maps to NeedsYou, will run out to
    // Blocked, and unknown to Idle.
    const std::vector<Row> rows{
        {State::plentyLeft, CVStatus::Working},  {State::onPace, CVStatus::Working},
        {State::runningHot, CVStatus::NeedsYou}, {State::willRunOut, CVStatus::Blocked},
        {State::unknown, CVStatus::Idle},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVUsagePace::status(row.state), row.status)
            << CVUsagePace::rawValue(row.state).toStdString();
    }
}

TEST(CVUsagePaceTest, StateRawValues) {
    struct Row {
        const char* text;
        std::optional<State> state;
    };
    // Raw values match only the exact camelCase names. Other case, underscores, a trailing space
    // or an empty string give no state.
    const std::vector<Row> rows{
        {"plentyLeft", State::plentyLeft}, {"onPace", State::onPace},   {"runningHot", State::runningHot},
        {"willRunOut", State::willRunOut}, {"unknown", State::unknown}, {"OnPace", std::nullopt},
        {"on_pace", std::nullopt},         {"", std::nullopt},          {"unknown ", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVUsagePace::fromRawValue(QString::fromUtf8(row.text)), row.state) << row.text;
    }
    // Every state in allStates survives a round trip through its raw string.
    for (const State state : CVUsagePace::allStates) {
        EXPECT_EQ(CVUsagePace::fromRawValue(CVUsagePace::rawValue(state)), state)
            << CVUsagePace::rawValue(state).toStdString();
    }
}

}  // namespace
}  // namespace corvanedesign
