// UpdateController: this application's own update mechanism, the one the update control drives. It checks the
// signed feed on request and publishes what it found; it never downloads a release or runs anything.
//
// Lifecycle: created stopped (no check can start); startUpdater() allows checks; checkForUpdates() starts one
// check when none is running. While a check runs, canCheckForUpdates is false; it turns true again when the
// check ends, and the result (a sentence, and with a newer version its number and page) is published.
// Checks are made only when asked: nothing is fetched at start.
//
// Thread: lives on the thread that created it (the main thread) and must be used there; the check's network
// work runs on the controller's own one-thread pool and its result comes back to the owning thread as a
// queued call. Destroying the controller stops a running check and waits for its thread; its result is
// dropped.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>
#include <stop_token>

#include "tarnelupdater/update_check.h"

namespace tarnelupdater {

class UpdateController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString offeredVersion READ offeredVersion NOTIFY statusChanged)
    Q_PROPERTY(QString offerURL READ offerURL NOTIFY statusChanged)
    Q_PROPERTY(bool hasOffer READ hasOffer NOTIFY statusChanged)

  public:
    explicit UpdateController(UpdateCheckSettings settings, QObject* parent = nullptr);
    ~UpdateController() override;

    bool canCheckForUpdates() const { return started_ && !checking_; }
    // "" before the first check; "Checking for updates…" while one runs; else the last result's sentence.
    QString statusText() const;
    // Whether the last result offers a newer version; only then are its number and page set.
    bool hasOffer() const;
    QString offeredVersion() const;
    QString offerURL() const;
    const std::optional<UpdateCheckResult>& lastResult() const { return lastResult_; }

    void startUpdater();
    // Does nothing before startUpdater() or while a check runs.
    Q_INVOKABLE void checkForUpdates();

  signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void statusChanged();
    // A check has ended and its result is published.
    void checkFinished();

  private:
    void finish(UpdateCheckResult result);
    void setChecking(bool checking);

    const UpdateCheckSettings settings_;
    bool started_ = false;
    bool checking_ = false;
    std::optional<UpdateCheckResult> lastResult_;
    std::stop_source stop_;
    // Declared last so it is destroyed first, while the members its task reads still exist.
    QThreadPool pool_;
};

}  // namespace tarnelupdater
