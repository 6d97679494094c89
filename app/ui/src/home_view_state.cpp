/*
 * Exposes home page state from the SetupModel to the UI. All text and row building is delegated to
 * HomeRules and homeNotices. Getters return default or empty values when no model is set. Actions
 * either call SetupModel directly or spawn model work through its runtime.
 */
#include "tarnelsetupui/home_view_state.h"

#include <QTimeZone>

#include "tarnelsetupui/home_rules.h"
#include "tarnelsetupui/model_now.h"

namespace tarnelsetup::ui {

using tarnelapp::SetupModel;

HomeViewState::HomeViewState(QObject* parent) : ModelViewState(parent) {}

HomeNotices HomeViewState::notices() const {
    // The notice getters each recompute from the model. A null model gives a default HomeNotices.
    return model_ ? homeNotices(model_->provisioningReady(), model_->errorMessage()) : HomeNotices();
}

bool HomeViewState::showsConnectionBanner() const {
    return notices().banner;
}

QVariant HomeViewState::connectionDetail() const {
    return notices().bannerDetail;
}

bool HomeViewState::showsErrorLine() const {
    return notices().errorLine;
}

bool HomeViewState::addEnabled() const {
    return notices().addEnabled;
}

QVariantList HomeViewState::failedBanners() const {
    return model_ ? HomeRules::failedBanners(model_->tarnelUSBsValue()) : QVariantList();
}

bool HomeViewState::showsPluggedIn() const {
    return model_ && !model_->tarnelUSBs().empty();
}

QVariantList HomeViewState::usbRows() const {
    // The system zone is read on every call.
    return model_ ? HomeRules::usbRows(model_->tarnelUSBsValue(), QTimeZone::systemTimeZone())
                  : QVariantList();
}

bool HomeViewState::showsTarnels() const {
    return model_ && !model_->tarnels().empty();
}

QVariantList HomeViewState::tarnelRows() const {
    // Relative times use the model's clock through modelNow, not the system clock.
    return model_ ? HomeRules::tarnelRows(model_->tarnelsValue(), modelNow(*model_)) : QVariantList();
}

bool HomeViewState::showsTickets() const {
    // Tickets show only when at least one passes the status filter, not just when the model's list
    // is non-empty.
    return !ticketRows().isEmpty();
}

QVariantList HomeViewState::ticketRows() const {
    return model_ ? HomeRules::ticketRows(model_->ticketsValue(), QTimeZone::systemTimeZone())
                  : QVariantList();
}

void HomeViewState::tryAgain() {
    // setBusy(true) is set before the spawn, so further presses return early while busy stays
    // true.
    if (!model_ || model_->busy()) return;
    SetupModel* model = model_;
    model->setBusy(true);
    model->runtime().spawn([model](tarnelapp::TaskHandle) { return model->retryConnection(); });
}

void HomeViewState::addTarnel() {
    if (model_) model_->startNew();
}

void HomeViewState::reinstall(const QString& tarnelID) {
    if (model_) model_->startReinstall(tarnelID);
}

void HomeViewState::turnOff(const QString& ticketID) {
    if (!model_) return;
    SetupModel* model = model_;
    // ticketID is captured by value along with the model pointer. There is no busy check here.
    model->runtime().spawn([model, ticketID](tarnelapp::TaskHandle) { return model->turnOffUSB(ticketID); });
}

void HomeViewState::changeSettings(const QString& volume) {
    if (model_) model_->beginEditing(volume);
}

}  // namespace tarnelsetup::ui
