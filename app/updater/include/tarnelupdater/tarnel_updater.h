// TarnelUpdater: the update control's state. It decides once, at start, whether updates may run in this
// process, starts the update mechanism (UpdateController) when they may, and publishes whether a check can
// start now and, when it cannot, why.
//
// States: created (no controller, "Updates have not started."); after start() exactly one of: test session
// ("Updates are turned off in test sessions."), no valid update configuration ("This build has no update
// signing key.", also when it is the feed URL that is wrong), or started (one controller, which it owns; the
// reason reads "An update check is already running." and canCheckForUpdates follows the controller's flag).
// The end states are final: start() does nothing once it has decided.
//
// The application owns the one instance for the life of the process and hands it to the views that show it.
// Thread: the main thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "tarnelupdater/update_configuration.h"
#include "tarnelupdater/update_controller.h"

namespace tarnelupdater {

class TarnelUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY unavailableReasonChanged)
    Q_PROPERTY(QString helpText READ helpText NOTIFY helpTextChanged)
    Q_PROPERTY(tarnelupdater::UpdateController* controller READ controller NOTIFY controllerChanged)

  public:
    // Makes the update mechanism for a valid configuration; called at most once.
    using ControllerFactory = std::function<std::unique_ptr<UpdateController>(const UpdateConfiguration&)>;

    // `arguments`: the process arguments; `info`: the build's update information; `requiredFeedURL`: the one
    // feed URL the build may name.
    TarnelUpdater(QStringList arguments, QVariantMap info, QString requiredFeedURL,
                  ControllerFactory makeController, QObject* parent = nullptr);
    ~TarnelUpdater() override;

    bool canCheckForUpdates() const { return canCheckForUpdates_; }
    const QString& unavailableReason() const { return unavailableReason_; }
    // The command's help: an invitation while a check can start, else the reason it cannot.
    QString helpText() const;
    UpdateController* controller() const { return controller_.get(); }

    void start();
    // The command's action: asks the controller for a check, only while one can start.
    Q_INVOKABLE void checkForUpdates();

  signals:
    void canCheckForUpdatesChanged();
    void unavailableReasonChanged();
    void helpTextChanged();
    void controllerChanged();

  private:
    void setCanCheckForUpdates(bool value);
    void setUnavailableReason(const QString& reason);

    const QStringList arguments_;
    const QVariantMap info_;
    const QString requiredFeedURL_;
    const ControllerFactory makeController_;
    bool canCheckForUpdates_ = false;
    QString unavailableReason_ = QStringLiteral("Updates have not started.");
    std::unique_ptr<UpdateController> controller_;
};

// The factory of real controllers for a build at `currentVersion`, reaching the feed with `trust`.
TarnelUpdater::ControllerFactory controllerFactory(AppVersion currentVersion,
                                                   tarnelsetup::TransportTrust trust = {});

}  // namespace tarnelupdater
