/*
 * Maps each StepState to its lowercase name; a value outside the listed cases falls past the
 * switch and is named "waiting".
 */
#include "tarnelapp/work_step.h"

namespace tarnelapp {

std::string_view stateName(StepState state) {
    switch (state) {
        case StepState::waiting:
            return "waiting";
        case StepState::running:
            return "running";
        case StepState::done:
            return "done";
        case StepState::failed:
            return "failed";
        case StepState::attention:
            return "attention";
    }
    return "waiting";
}

}  // namespace tarnelapp
