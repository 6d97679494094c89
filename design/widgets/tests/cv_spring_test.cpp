/*
 * Verifies CVSpring's easing curve and duration against a step-by-step simulation of the spring
 * for the two named response constants. Each response maps to a fixed duration, 300 ms and 375 ms.
 * Sampled every 5% of that duration, the curve must stay within 0.005 of the simulated position,
 * never pass 1, and end exactly at 1. A zero or NaN response gives a zero duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "corvanedesign/cv_spring.h"

namespace corvanedesign {
namespace {

// The easing against the spring itself: unit mass, stiffness (2 pi / response)^2 and damping
// 4 pi x fraction / response, integrated in small steps from rest at 0 towards 1.
TEST(CVSpringTest, EasingFollowsACriticallyDampedSpringOfTheResponse) {
    const struct {
        const char* name;
        double response;
        int duration;
    } rows[] = {
        {"interview step", CVSpring::kInterviewStepResponse, 300},
        {"usage meter", CVSpring::kUsageMeterResponse, 375},
    };
    const QEasingCurve easing = CVSpring::easing();
    for (const auto& row : rows) {
        ASSERT_EQ(CVSpring::duration(row.response), row.duration) << row.name;
        const double w = 2 * std::numbers::pi / row.response;
        const double stiffness = w * w;
        const double damping = 4 * std::numbers::pi * 1.0 / row.response;
        // A step of 10 microseconds keeps the integration error well under the 0.005 tolerance.
        const double dt = 1e-5;
        double x = 0;
        double v = 0;
        double t = 0;
        // The duration is in milliseconds, while the simulation runs in seconds.
        const double end = row.duration / 1000.0;
        // The bound is 1.0001 rather than 1.0 so that twenty additions of 0.05, with their
        // rounding drift, still reach the probe at 1.0.
        for (double probe = 0.05; probe <= 1.0001; probe += 0.05) {
            // Semi-implicit Euler: velocity is updated first, and position then uses the new
            // velocity. Simulated time only moves forward across probes, so each probe resumes
            // where the last stopped.
            while (t < probe * end) {
                v += (stiffness * (1 - x) - damping * v) * dt;
                x += v * dt;
                t += dt;
            }
            EXPECT_NEAR(easing.valueForProgress(probe), x, 0.005) << row.name << " at " << probe;
            EXPECT_LE(easing.valueForProgress(probe), 1.0) << row.name << " overshoots at " << probe;
        }
        EXPECT_DOUBLE_EQ(easing.valueForProgress(1.0), 1.0) << row.name;
    }
    EXPECT_EQ(CVSpring::duration(0), 0);
    EXPECT_EQ(CVSpring::duration(std::nan("")), 0);
}

}  // namespace
}  // namespace corvanedesign
