/*
 * Exposes the watch screen's texts and rows as properties by passing the model's watched install
 * and Tarnel to the watch_texts functions. When no model is set, the getters pass kNothingWatched
 * instead, so the texts fall back to their generic wording. rows and bootKeys convert results into
 * QVariantMap lists for the UI. addAnother starts a new setup.
 */
#include "tarnelsetupui/watch_view_state.h"

#include "tarnelsetupui/model_now.h"
#include "tarnelsetupui/watch_texts.h"

namespace tarnelsetup::ui {

using tarnelapp::SetupModel;

namespace {

// This is an empty value at namespace scope. The getters pass it when there is no model, so the
// text functions get their no-install wording.
const std::optional<tarnelapp::WatchedInstall> kNothingWatched;

}  // namespace

WatchViewState::WatchViewState(QObject* parent) : ModelViewState(parent) {}

bool WatchViewState::showsTailscaleBanner() const {
    return model_ && ui::showsTailscaleBanner(model_->watchedTarnel());
}

QString WatchViewState::name() const {
    return watchedName(model_ ? model_->watched() : kNothingWatched);
}

QString WatchViewState::title() const {
    return watchTitle(model_ ? model_->watched() : kNothingWatched);
}

QString WatchViewState::detail() const {
    return watchDetail(model_ ? model_->watched() : kNothingWatched);
}

QString WatchViewState::plugInStep() const {
    return plugInStepText(model_ ? model_->watched() : kNothingWatched);
}

QString WatchViewState::bootStep() const {
    return bootStepText(model_ ? model_->watched() : kNothingWatched);
}

QString WatchViewState::installStep() const {
    return installStepText(model_ ? model_->watched() : kNothingWatched);
}

bool WatchViewState::overdue() const {
    return model_ && model_->watchIsOverdue();
}

bool WatchViewState::showsInstallerButton() const {
    return model_ && ui::showsInstallerButton(model_->watched(), model_->result().has_value());
}

QString WatchViewState::keepWatching() const {
    return keepWatchingText(model_ ? model_->watched() : kNothingWatched);
}

QVariantList WatchViewState::rows() const {
    QVariantList list;
    // Without a model the rows are built with no Tarnel and a null time. The no-Tarnel branch of
    // installRows never reads the time.
    const auto installRows =
        model_ ? ui::installRows(model_->watched(), model_->watchedTarnel(), modelNow(*model_))
               : ui::installRows(kNothingWatched, std::nullopt, QDateTime());
    for (std::size_t index = 0; index < installRows.size(); ++index) {
        const auto& row = installRows[index];
        list.append(QVariantMap{{"title", row.title},
                                {"status", int(row.status)},
                                {"running", row.running},
                                {"subtitle", row.detail ? QVariant(*row.detail) : QVariant()},
                                {"separator", index + 1 < installRows.size()}});
    }
    return list;
}

bool WatchViewState::openEnabled() const {
    return model_ && model_->watchedTarnel().has_value();
}

// The list comes from the static maker table and does not depend on the model.
QVariantList WatchViewState::bootKeys() {
    QVariantList keys;
    for (const auto& [maker, key] : ui::bootKeys()) keys.append(QVariantMap{{"maker", maker}, {"key", key}});
    return keys;
}

QString WatchViewState::installerPath() const {
    // The path is empty when the model holds no saved result.
    return model_ && model_->result() ? QString::fromStdString(model_->result()->path) : QString();
}

QString WatchViewState::tarnelsWebURL() const {
    return model_ ? model_->tarnelsWebURL() : QString();
}

void WatchViewState::addAnother() {
    if (model_) model_->startNew();
}

}  // namespace tarnelsetup::ui
