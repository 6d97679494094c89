/*
 * Base for view-state objects. It holds the SetupModel pointer and re-emits any change to the
 * model's properties as stateChanged.
 */
#include "tarnelsetupui/model_view_state.h"

#include "tarnelsetupui/model_signals.h"

namespace tarnelsetup::ui {

ModelViewState::ModelViewState(QObject* parent) : QObject(parent) {}

void ModelViewState::setModel(tarnelapp::SetupModel* model) {
    if (model_ == model) return;
    // All connections from the old model are dropped first, so it can no longer raise
    // stateChanged.
    if (model_) QObject::disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    followAllFields(model, this, "stateChanged()");
    emit modelChanged();
    // Bindings re-read their values after the swap.
    emit stateChanged();
}

}  // namespace tarnelsetup::ui
