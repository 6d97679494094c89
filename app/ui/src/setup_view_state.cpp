/*
 * Gives the top-level window its page name, account menu texts and button enablement from a
 * SetupModel. setModel routes ten model change signals into one stateChanged, so the UI re-reads
 * every property whenever any of them fires. viewShown refreshes the drive list and starts
 * watching. windowVisibilityChanged calls viewShown again only when the window comes back after
 * being hidden.
 */
#include "tarnelsetupui/setup_view_state.h"

#include "tarnelapp/outside_text.h"
#include "tarnelsetupui/setup_route.h"

namespace tarnelsetup::ui {

using tarnelapp::oneLineName;

using tarnelapp::SetupModel;

SetupViewState::SetupViewState(QObject* parent) : QObject(parent) {}

void SetupViewState::setModel(SetupModel* model) {
    if (model_ == model) return;
    // Connections to the previous model are dropped first, so an old model can no longer trigger
    // stateChanged.
    for (auto& connection : connections_) QObject::disconnect(connection);
    model_ = model;
    if (model != nullptr) {
        const auto changed = &SetupViewState::stateChanged;
        // i indexes connections_, which therefore needs a slot for each of the ten signals listed
        // below.
        int i = 0;
        for (auto signal :
             {&SetupModel::signedInChanged, &SetupModel::stepsChanged, &SetupModel::busyChanged,
              &SetupModel::watchedChanged, &SetupModel::watchedReadyAtChanged, &SetupModel::tarnelsChanged,
              &SetupModel::editingUSBChanged, &SetupModel::wizardChanged, &SetupModel::workspaceNameChanged,
              &SetupModel::errorMessageChanged}) {
            connections_[i++] = connect(model, signal, this, changed);
        }
    }
    // Both signals fire even when the model becomes null, so the UI re-reads and drops back to the
    // sign-in page.
    emit modelChanged();
    emit stateChanged();
}

QString SetupViewState::page() const {
    if (model_ == nullptr) return QString::fromLatin1(routeName(SetupRoute::signIn));
    return QString::fromLatin1(routeName(routeFor(routeFacts(*model_))));
}

bool SetupViewState::showsAccountMenu() const {
    return model_ != nullptr && model_->signedIn();
}

QString SetupViewState::accountLabel() const {
    return model_ ? oneLineName(model_->workspaceName()) : QString();
}

QString SetupViewState::accountAccessibleName() const {
    // With no model or an empty name this yields "Account, " with nothing after it.
    return QStringLiteral("Account, ") + accountLabel();
}

bool SetupViewState::signOutEnabled() const {
    return model_ != nullptr && !model_->busy();
}

bool SetupViewState::signInEnabled() const {
    return model_ != nullptr && !model_->busy();
}

bool SetupViewState::showsErrorMessage() const {
    return model_ != nullptr && !model_->errorMessage().isEmpty();
}

bool SetupViewState::keepsRunningWhenClosed() const {
    return model_ != nullptr && tarnelsetup::ui::keepsRunningWhenClosed(routeFacts(*model_));
}

QString SetupViewState::tarnelsWebURL() const {
    return model_ ? model_->tarnelsWebURL() : QString();
}

void startDriveRefresh(SetupModel& model) {
    // The lambda holds a reference to model, so the model has to outlive the spawned task.
    model.runtime().spawn([&model](tarnelapp::TaskHandle) { return model.refreshDrives(); });
}

void SetupViewState::viewShown() {
    if (model_ == nullptr) return;
    startDriveRefresh(*model_);
    model_->startWatching();
}

void SetupViewState::windowVisibilityChanged(bool visible) {
    // Only a hidden-to-visible transition reruns viewShown. Repeated visible=true calls do nothing
    // extra.
    if (visible && hidden_) viewShown();
    hidden_ = !visible;
}

void SetupViewState::finishWelcome() {
    if (model_ == nullptr) return;
    model_->ports().settings->setValue(QString::fromUtf8(tarnelapp::kOnboardedKey), true);
    model_->setShowWelcome(false);
}

}  // namespace tarnelsetup::ui
