/*
 * Presents the working screen to the UI as read-only properties and three actions over a
 * SetupModel it follows. Each getter recomputes its value from the model through the work_texts
 * functions and returns an empty or false value while no model is set. Because of that, the single
 * stateChanged signal is enough to refresh all of them. setModel connects the model's change
 * signal to stateChanged through followModel, and emits both of its own signals only when
 * followModel reports a change.
 */
#include "tarnelsetupui/work_view_state.h"

#include "tarnelsetupui/model_signals.h"
#include "tarnelsetupui/work_texts.h"

namespace tarnelsetup::ui {

using tarnelapp::SetupModel;

WorkViewState::WorkViewState(QObject* parent) : QObject(parent) {}

void WorkViewState::setModel(SetupModel* model) {
    if (!followModel(model_, model, this, "stateChanged()")) return;
    emit modelChanged();
    emit stateChanged();
}

bool WorkViewState::failed() const {
    return model_ && runFailed(model_->steps());
}

QString WorkViewState::headline() const {
    return model_ ? workHeadline(model_->currentStep(), model_->targetName()) : QString();
}

double WorkViewState::progress() const {
    return model_ ? model_->overallProgress() : 0;
}

QString WorkViewState::percent() const {
    return percentText(progress());
}

QString WorkViewState::line() const {
    return model_ ? workLine(model_->currentStep(), model_->targetName()) : QString();
}

// Builds one map per step for a list view. subtitle becomes an invalid QVariant when empty, so the
// view can treat it as absent, and separator is true for every row but the last.
QVariantList WorkViewState::rows() const {
    QVariantList rows;
    if (!model_) return rows;
    const auto& steps = model_->steps();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const auto row = stepRow(steps[index], model_->targetName());
        rows.append(QVariantMap{{"id", steps[index].id},
                                {"title", row.title},
                                {"status", row.status},
                                {"running", row.running},
                                {"subtitle", row.subtitle.isEmpty() ? QVariant() : QVariant(row.subtitle)},
                                {"trailing", row.trailing},
                                {"showsTrailing", !row.trailing.isEmpty()},
                                {"separator", index + 1 < steps.size()}});
    }
    return rows;
}

QString WorkViewState::bootHint() const {
    return model_ ? ui::bootHint(model_->steps(), model_->selectedDrive()) : QString();
}

bool WorkViewState::cancelEnabled() const {
    return model_ && model_->busy();
}

bool WorkViewState::tryAgainEnabled() const {
    // Retrying needs a model with no blocking reason and no run in progress.
    return model_ && !model_->blockingReason() && !model_->busy();
}

void WorkViewState::cancel() {
    if (!model_ || !model_->busy()) return;
    model_->cancelRun();
}

void WorkViewState::back() {
    // Going back empties the model's step list rather than calling a dedicated method.
    if (model_) model_->setSteps({});
}

void WorkViewState::tryAgain() {
    // Checks tryAgainEnabled again, so a call made while blocked or busy does nothing.
    if (model_ && tryAgainEnabled()) model_->startPreparation();
}

}  // namespace tarnelsetup::ui
