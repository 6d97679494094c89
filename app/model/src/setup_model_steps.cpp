// SetupModel: the step list of a run and its overall progress.
#include "tarnelapp/setup_model.h"

namespace tarnelapp {

using Phase = tarnelsetup::USBWriteEvent::Phase;

double SetupModel::overallProgress() const {
    return tarnelapp::overallProgress(steps_);
}

// Works on a copy of steps_ and publishes it whole through setSteps; an id not in the list returns
// before anything changes, so neither the steps nor the dock tile are touched.
void SetupModel::setStep(const QString& id, StepState state, std::optional<double> progress) {
    auto steps = steps_;
    const auto step = std::find_if(steps.begin(), steps.end(), [&](const WorkStep& s) { return s.id == id; });
    if (step == steps.end()) return;
    step->state = state;
    // A done step drops its progress because overallProgress counts a done step at its full weight
    // and reads progress only for running steps.
    step->progress = state == StepState::done ? std::nullopt : progress;
    setSteps(std::move(steps));
    // The dock tile is updated after each accepted change, with the weighted figure from the new
    // list.
    ports_.dockTile->updateDockTileProgress(overallProgress(), false);
}

// The phase name picks the step through stepForPhase, so it is either download or prepare. Only a
// step that is already running takes the new progress. A late event for a waiting, done or failed
// step is dropped, so it can't revive the step.
void SetupModel::handleStageProgress(std::string_view phase, std::optional<double> progress) {
    const auto id = stepForPhase(phase);
    for (const auto& step : steps_) {
        if (step.id != id) continue;
        if (step.state == StepState::running) setStep(id, StepState::running, progress);
        return;
    }
}

// Writer phases hand the run along write, verify and eject, closing the previous step as the next
// one starts. The done phase changes nothing here.
void SetupModel::applyWriterPhase(Phase phase, std::optional<double> progress) {
    switch (phase) {
        case Phase::preparing:
            setStep(QStringLiteral("write"), StepState::running);
            break;
        case Phase::writing:
            setStep(QStringLiteral("write"), StepState::running, progress);
            break;
        case Phase::verifying:
            setStep(QStringLiteral("write"), StepState::done);
            setStep(QStringLiteral("verify"), StepState::running, progress);
            break;
        case Phase::ejecting:
            setStep(QStringLiteral("verify"), StepState::done);
            setStep(QStringLiteral("eject"), StepState::running);
            break;
        case Phase::done:
            break;
    }
}

// The first running step is marked failed. If none is running, the first waiting one is marked
// instead. When every step is done or failed, the list is left as it is.
void SetupModel::markFailedStep() {
    auto steps = steps_;
    auto step = std::find_if(steps.begin(), steps.end(),
                             [](const WorkStep& s) { return s.state == StepState::running; });
    if (step == steps.end()) {
        step = std::find_if(steps.begin(), steps.end(),
                            [](const WorkStep& s) { return s.state == StepState::waiting; });
    }
    if (step == steps.end()) return;
    step->state = StepState::failed;
    setSteps(std::move(steps));
}

}  // namespace tarnelapp
