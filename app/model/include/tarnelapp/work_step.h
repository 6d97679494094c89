// WorkStep and StepState: one row of a run's step list and where it stands. `attention` is only for the eject
// step of a drive that was written and verified but not ejected. Values only; equal when all fields are.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace tarnelapp {

enum class StepState { waiting, running, done, failed, attention };

std::string_view stateName(StepState state);

struct WorkStep {
    // "download", "prepare", "write", "verify" or "eject".
    QString id;
    QString title;
    StepState state = StepState::waiting;
    // 0...1; absent while the step reports no fraction (shown as indeterminate).
    std::optional<double> progress;

    bool operator==(const WorkStep&) const = default;
};

}  // namespace tarnelapp
