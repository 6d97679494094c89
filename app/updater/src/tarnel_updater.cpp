/*
 * Implements the update control. The constructor only stores its inputs, and start() chooses
 * between a test session, a missing configuration and a live controller. Both setters emit only on
 * a real change. helpText shows the invitation or the reason depending on canCheckForUpdates_, so
 * each setter also signals helpTextChanged when the visible help changes.
 */
#include "tarnelupdater/tarnel_updater.h"

namespace tarnelupdater {

TarnelUpdater::TarnelUpdater(QStringList arguments, QVariantMap info, QString requiredFeedURL,
                             ControllerFactory makeController, QObject* parent)
    : QObject(parent),
      arguments_(std::move(arguments)),
      info_(std::move(info)),
      requiredFeedURL_(std::move(requiredFeedURL)),
      makeController_(std::move(makeController)) {}

TarnelUpdater::~TarnelUpdater() = default;

QString TarnelUpdater::helpText() const {
    return canCheckForUpdates_ ? QStringLiteral("Look for a signed Tarnel Setup update.")
                               : unavailableReason_;
}

void TarnelUpdater::start() {
    // Only a created controller makes start final. After a refusal, a second call repeats the
    // checks on the same const inputs, reaches the same reason, and emits nothing because the
    // reason is unchanged.
    if (controller_) return;
    if (isTestSession(arguments_)) {
        setUnavailableReason(QStringLiteral("Updates are turned off in test sessions."));
        return;
    }
    const auto configuration = readUpdateConfiguration(info_, requiredFeedURL_);
    if (!configuration) {
        setUnavailableReason(QStringLiteral("This build has no update signing key."));
        return;
    }
    // The order matters. The controller is announced and connected first, so later flag changes
    // reach this object. Its current flag is copied next, which is false while it is stopped. The
    // reason is set to the running-check text, which helpText shows only while no check can start.
    // startUpdater comes last, so its flag change arrives through the connection.
    controller_ = makeController_(*configuration);
    emit controllerChanged();
    connect(controller_.get(), &UpdateController::canCheckForUpdatesChanged, this,
            &TarnelUpdater::setCanCheckForUpdates);
    setCanCheckForUpdates(controller_->canCheckForUpdates());
    setUnavailableReason(QStringLiteral("An update check is already running."));
    controller_->startUpdater();
}

void TarnelUpdater::checkForUpdates() {
    // Asks only while the published flag allows it; before start, or during a check, the call does
    // nothing.
    if (canCheckForUpdates_ && controller_) controller_->checkForUpdates();
}

void TarnelUpdater::setCanCheckForUpdates(bool value) {
    if (canCheckForUpdates_ == value) return;
    canCheckForUpdates_ = value;
    emit canCheckForUpdatesChanged();
    emit helpTextChanged();
}

void TarnelUpdater::setUnavailableReason(const QString& reason) {
    if (unavailableReason_ == reason) return;
    unavailableReason_ = reason;
    emit unavailableReasonChanged();
    // While checks can start, helpText shows the invitation, so a new reason leaves the help
    // unchanged.
    if (!canCheckForUpdates_) emit helpTextChanged();
}

TarnelUpdater::ControllerFactory controllerFactory(AppVersion currentVersion,
                                                   tarnelsetup::TransportTrust trust) {
    // Version and trust are captured by value, so the factory outlives its arguments. The
    // settings' time-out stays at its 30-second default.
    return [currentVersion = std::move(currentVersion),
            trust = std::move(trust)](const UpdateConfiguration& configuration) {
        return std::make_unique<UpdateController>(UpdateCheckSettings{
            configuration.feedURL.toStdString(), configuration.publicKey, currentVersion, trust});
    };
}

}  // namespace tarnelupdater
