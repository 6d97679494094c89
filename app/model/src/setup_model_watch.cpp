// SetupModel: the install watch.
#include "tarnelapp/install_watch.h"
#include "tarnelapp/outside_text.h"
#include "tarnelapp/setup_model.h"
#include "tarnelapp/user_texts.h"

namespace tarnelapp {

void SetupModel::startWatching() {
    if (watchTask_) watchTask_->cancel();
    if (!api_ || !watched_) return;
    if (readyLongAgo()) return;
    // Desktop notifications need no permission here, so there is nothing to ask for first.
    watchTask_ = runtime_.spawn([this](TaskHandle handle) { return watchLoop(handle); });
}

bool SetupModel::readyLongAgo() const {
    return watchedReadyAt_ && ports_.clock->now() - *watchedReadyAt_ > kWatchAfterReady;
}

QCoro::Task<> SetupModel::watchLoop(TaskHandle handle) {
    while (!handle.isCancelled() && watched_) {
        const WatchedInstall watching = *watched_;
        if (ports_.clock->now() - watching.startedAt >= kWatchLongest) co_return;
        // Checked before the request too: the pause may have carried the time past the limit, and a poll
        // then would be one request more than the watch promises.
        if (readyLongAgo()) co_return;
        std::optional<std::vector<tarnelsetup::SetupTarnel>> listed;
        try {
            const auto client = co_await authorizedAPI();
            auto listing =
                runtime_.start([client, stop = runtime_.stopToken()] { return client->listTarnels(stop); });
            listed = co_await runtime_.wait(listing);
        } catch (...) {
            // Background work: a failed poll keeps the last list and shows nothing.
        }
        // A newer watch, or another install, owns the model's fields now.
        if (handle.isCancelled() || !watched_ || watched_->ticketID != watching.ticketID) co_return;
        if (listed) publishWatchPoll(std::move(*listed), watching);
        if (readyLongAgo()) co_return;
        const auto pause = ports_.activity->isActive() ? kWatchPauseActive : kWatchPauseInactive;
        try {
            co_await runtime_.pause(handle, pause);
        } catch (const TaskCancelled&) {
            co_return;
        }
    }
}

void SetupModel::publishWatchPoll(std::vector<tarnelsetup::SetupTarnel> tarnels,
                                  const WatchedInstall& watching) {
    setTarnels(std::move(tarnels));
    if (watchedReadyAt_) return;
    const auto tarnel = watchedTarnel();
    if (!tarnel || !isTarnelReady(*tarnel)) return;
    setWatchedReadyAt(ports_.clock->now());
    postNotification(oneLineName(QString::fromStdString(watching.tarnelName)) +
                         QString::fromUtf8(texts::kTarnelReadyTitleSuffix),
                     QString::fromUtf8(texts::kTarnelReadyBody));
    if (!ports_.activity->isActive()) ports_.badge->showReady();
}

void SetupModel::appDidBecomeActive() {
    ports_.badge->clear();
    currentWiFiNetworkMayHaveChanged();
    runtime_.spawn([this](TaskHandle) { return refreshDrives(); });
    if (!busy_ && api_ && watched_) runtime_.spawn([this](TaskHandle) { return refresh(); });
    if (watchTask_ && !watchTask_->isCancelled()) return;
    startWatching();
}

}  // namespace tarnelapp
