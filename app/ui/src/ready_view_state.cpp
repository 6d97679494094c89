/*
 * Shows the "ready" screen for the watched Tarnel by reading title, detail and fact rows from a
 * SetupModel. Every getter returns an empty value when no model is set. Facts are turned into
 * label and value maps for the UI. Of the two actions, addAnother starts a new setup, and done
 * resets the model and starts a background refresh.
 */
#include "tarnelsetupui/ready_view_state.h"

#include "tarnelapp/outside_text.h"
#include "tarnelsetupui/ready_texts.h"

namespace tarnelsetup::ui {

using tarnelapp::oneLineName;

using tarnelapp::SetupModel;

ReadyViewState::ReadyViewState(QObject* parent) : ModelViewState(parent) {}

QString ReadyViewState::title() const {
    const auto tarnel = model_ ? model_->watchedTarnel() : std::nullopt;
    return tarnel ? readyTitle(oneLineName(QString::fromStdString(tarnel->name))) : QString();
}

QString ReadyViewState::detail() const {
    return model_ ? readyDetail(model_->watched(), model_->watchedReadyAt()) : QString();
}

QVariantList ReadyViewState::facts() const {
    QVariantList rows;
    const auto tarnel = model_ ? model_->watchedTarnel() : std::nullopt;
    if (!tarnel) return rows;
    const auto facts = readyFacts(*tarnel);
    for (std::size_t index = 0; index < facts.size(); ++index) {
        // Only the final row has "last" set. With three facts, index 2 gives 2 + 1 == 3.
        rows.append(QVariantMap{{"label", facts[index].label},
                                {"value", facts[index].value},
                                {"last", index + 1 == facts.size()}});
    }
    return rows;
}

QString ReadyViewState::tarnelsWebURL() const {
    return model_ ? model_->tarnelsWebURL() : QString();
}

void ReadyViewState::addAnother() {
    if (model_) model_->startNew();
}

void ReadyViewState::done() {
    if (!model_) return;
    model_->reset();
    // The lambda captures the model pointer itself rather than this, so the spawned task never
    // reads model_ from the view state.
    SetupModel* model = model_;
    model->runtime().spawn([model](tarnelapp::TaskHandle) { return model->refresh(); });
}

}  // namespace tarnelsetup::ui
