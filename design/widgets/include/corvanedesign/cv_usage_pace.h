// CVUsagePace: whether the present rate of use of a metered allowance lasts until the window resets. A pure
// value judged once from its inputs; any thread. It never reads the clock (`now` is an input) and never
// fails: inputs it cannot judge (no window, no reset, a reset outside the window, not-a-number or infinite
// values) give the state `unknown`.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "corvanedesign/cv_date.h"
#include "corvanedesign/cv_status.h"

namespace corvanedesign {

class CVUsagePace {
  public:
    enum class State { plentyLeft, onPace, runningHot, willRunOut, unknown };
    static constexpr std::array<State, 5> allStates{State::plentyLeft, State::onPace, State::runningHot,
                                                    State::willRunOut, State::unknown};
    // The case name ("plentyLeft"); fromRawValue takes exactly these five, case-sensitive.
    static QString rawValue(State state);
    static std::optional<State> fromRawValue(QStringView text);
    // The colour of the verdict: working for plentyLeft and onPace, needsYou for runningHot, blocked for
    // willRunOut, idle for unknown.
    static CVStatus::Value status(State state);

    static constexpr double onPaceTolerance = 0.1;
    static constexpr double minimumElapsedFraction = 0.05;
    static constexpr double runOutLeadFraction = 0.25;
    static constexpr double highUsageFraction = 0.85;

    // Unknown, nothing used.
    CVUsagePace() = default;
    // `usedFraction` is clamped to 0...1 (not-a-number counts as 0) whatever the judgement.
    CVUsagePace(double usedFraction, std::optional<double> windowSeconds, std::optional<CVDate> resetsAt,
                CVDate now);

    State state() const { return state_; }
    // Present only for runningHot and willRunOut.
    std::optional<CVDate> exhaustsAt() const { return exhaustsAt_; }
    // Share of the window passed, 0 to 1; absent when the window and reset cannot tell.
    std::optional<double> elapsedFraction() const { return elapsedFraction_; }
    double usedFraction() const { return usedFraction_; }

    bool operator==(const CVUsagePace&) const = default;

  private:
    State state_ = State::unknown;
    std::optional<CVDate> exhaustsAt_;
    std::optional<double> elapsedFraction_;
    double usedFraction_ = 0;
};

}  // namespace corvanedesign
