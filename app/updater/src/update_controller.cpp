/*
 * Runs update checks off the main thread and keeps the last result for the views. checkForUpdates
 * starts one check on a single-thread pool with a fresh stop token. The check's result is posted
 * back to the controller's thread, where finish stores it and clears the checking flag.
 * statusText, hasOffer, offeredVersion and offerURL all read that stored result, and no offer is
 * reported while checking_ is set, even if the previous result was one.
 */
#include "tarnelupdater/update_controller.h"

namespace tarnelupdater {

UpdateController::UpdateController(UpdateCheckSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    // One thread, so a queued check never runs beside another.
    pool_.setMaxThreadCount(1);
}

UpdateController::~UpdateController() {
    // Stops the running check through its token, then blocks until the pooled task returns, since
    // that task uses settings_ and this.
    stop_.request_stop();
    pool_.waitForDone();
}

QString UpdateController::statusText() const {
    if (checking_) return QStringLiteral("Checking for updates…");
    return lastResult_ ? QString::fromStdString(lastResult_->message) : QString();
}

bool UpdateController::hasOffer() const {
    return !checking_ && lastResult_ && lastResult_->outcome == UpdateCheckResult::Outcome::newerVersion;
}

QString UpdateController::offeredVersion() const {
    return hasOffer() ? QString::fromStdString(lastResult_->version) : QString();
}

QString UpdateController::offerURL() const {
    return hasOffer() ? QString::fromStdString(lastResult_->url) : QString();
}

void UpdateController::startUpdater() {
    if (started_) return;
    started_ = true;
    emit canCheckForUpdatesChanged(canCheckForUpdates());
}

void UpdateController::checkForUpdates() {
    if (!canCheckForUpdates()) return;
    setChecking(true);
    stop_ = std::stop_source();
    pool_.start([this, token = stop_.get_token()] {
        UpdateCheckResult result = checkForUpdate(settings_, token);
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)]() mutable { finish(std::move(result)); },
            Qt::QueuedConnection);
    });
}

void UpdateController::finish(UpdateCheckResult result) {
    lastResult_ = std::move(result);
    setChecking(false);
    emit checkFinished();
}

void UpdateController::setChecking(bool checking) {
    checking_ = checking;
    emit statusChanged();
    emit canCheckForUpdatesChanged(canCheckForUpdates());
}

}  // namespace tarnelupdater
