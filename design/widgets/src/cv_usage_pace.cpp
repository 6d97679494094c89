/*
 * Judges whether usage of a resetting allowance is ahead of or behind the time elapsed in its
 * window, and maps each judgement to a raw string and a status. The constructor does all the work.
 * It clamps the used share and measures how much of the window has passed. It then picks a state,
 * and for running hot or will run out it keeps the projected run-out time. Any check that fails
 * returns early and leaves the remaining fields at their defaults.
 */
#include "corvanedesign/cv_usage_pace.h"

#include <algorithm>

#include "clamped_share.h"

namespace corvanedesign {

QString CVUsagePace::rawValue(State state) {
    switch (state) {
        case State::plentyLeft:
            return QStringLiteral("plentyLeft");
        case State::onPace:
            return QStringLiteral("onPace");
        case State::runningHot:
            return QStringLiteral("runningHot");
        case State::willRunOut:
            return QStringLiteral("willRunOut");
        case State::unknown:
            return QStringLiteral("unknown");
    }
    return {};
}

std::optional<CVUsagePace::State> CVUsagePace::fromRawValue(QStringView text) {
    // Matching is exact and case-sensitive against the strings rawValue produces. Any other text
    // gives nullopt.
    for (const State state : allStates) {
        if (text == rawValue(state)) {
            return state;
        }
    }
    return std::nullopt;
}

CVStatus::Value CVUsagePace::status(State state) {
    switch (state) {
        case State::plentyLeft:
        case State::onPace:
            return CVStatus::Working;
        case State::runningHot:
            return CVStatus::NeedsYou;
        case State::willRunOut:
            return CVStatus::Blocked;
        case State::unknown:
            return CVStatus::Idle;
    }
    return CVStatus::Idle;
}

CVUsagePace::CVUsagePace(double usedFraction, std::optional<double> windowSeconds,
                         std::optional<CVDate> resetsAt, CVDate now)
    : usedFraction_(clampedShare(usedFraction)) {
    // Comparisons are written so that not-a-number fails them and lands on the safe side.
    if (!windowSeconds || !(*windowSeconds > 0) || !resetsAt) {
        return;
    }
    const double window = *windowSeconds;
    const double left = (*resetsAt - now).count();
    // A reset that has passed, or one more than one window away, can't be placed inside the
    // current window.
    if (!(left > 0) || !(left <= window)) {
        return;
    }
    // Example: a 5-hour window of 18000 seconds with 9000 seconds left gives elapsed 1 - 9000 /
    // 18000 = 0.5.
    const double elapsed = 1 - left / window;
    if (!(elapsed >= 0)) {
        return;  // an infinite window over an infinite wait
    }
    // The elapsed fraction is recorded before the minimum check, so it is reported even when it is
    // too early to judge.
    elapsedFraction_ = elapsed;
    if (elapsed < minimumElapsedFraction) {
        return;
    }
    const double used = usedFraction_;
    // Any window past the minimum with nothing used is plenty left.
    if (used <= 0) {
        state_ = State::plentyLeft;
        return;
    }
    std::optional<CVDate> projected;
    // Continuing the example with used 0.8: (0.5 / 0.8 - 0.5) × 18000 = 2250 seconds from now. Use
    // that is at or below elapsed projects no run-out.
    if (used > elapsed) {
        // The whole allowance lasts elapsed / used of a window from its start; what is still ahead of now.
        projected = now + CVSeconds(std::max(0.0, (elapsed / used - elapsed) * window));
    }
    // The first check that matches decides the state. A projected run-out at high usage wins over
    // the tolerance bands. A run-out that comes within runOutLeadFraction of the time left to
    // reset also reads as will run out.
    if (projected && used >= highUsageFraction) {
        state_ = State::willRunOut;
    } else if (used < elapsed - onPaceTolerance) {
        state_ = State::plentyLeft;
    } else if (used <= elapsed + onPaceTolerance) {
        state_ = State::onPace;
    } else if ((*projected - now).count() <= runOutLeadFraction * left) {
        state_ = State::willRunOut;
    } else {
        state_ = State::runningHot;
    }
    if (state_ == State::willRunOut || state_ == State::runningHot) {
        // The run-out time is kept only for the two states that warn about it.
        exhaustsAt_ = projected;
    }
}

}  // namespace corvanedesign
