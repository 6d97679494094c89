// SetupViewState: what the root view decides from the model: the routed page (setup_route.h), the account
// menu's label and enabled items, whether the sign-in panel shows an error line, and the view's handlers
// (shown, window shown again, welcome finished). It holds nothing of its own beyond the model pointer and
// whether the window was hidden; every property follows the model's signals. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

class SetupViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnelapp::SetupModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString page READ page NOTIFY stateChanged)
    Q_PROPERTY(bool showsAccountMenu READ showsAccountMenu NOTIFY stateChanged)
    Q_PROPERTY(QString accountLabel READ accountLabel NOTIFY stateChanged)
    Q_PROPERTY(QString accountAccessibleName READ accountAccessibleName NOTIFY stateChanged)
    Q_PROPERTY(bool signOutEnabled READ signOutEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool signInEnabled READ signInEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showsErrorMessage READ showsErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool keepsRunningWhenClosed READ keepsRunningWhenClosed NOTIFY stateChanged)

  public:
    explicit SetupViewState(QObject* parent = nullptr);

    tarnelapp::SetupModel* model() const { return model_; }
    void setModel(tarnelapp::SetupModel* model);

    QString page() const;
    bool showsAccountMenu() const;
    QString accountLabel() const;
    QString accountAccessibleName() const;
    bool signOutEnabled() const;
    bool signInEnabled() const;
    bool showsErrorMessage() const;
    bool keepsRunningWhenClosed() const;

    // The workspace's Tarnels page for "Open Tarnels in Corvane".
    Q_INVOKABLE QString tarnelsWebURL() const;
    // The main view was shown: a drive refresh (not awaited), then the install watch.
    Q_INVOKABLE void viewShown();
    // The window was shown or hidden: shown again after being hidden counts as the view being shown.
    Q_INVOKABLE void windowVisibilityChanged(bool visible);
    // "Get Started": records "TarnelSetup.onboarded", then closes the welcome sheet.
    Q_INVOKABLE void finishWelcome();

  signals:
    void modelChanged();
    void stateChanged();

  private:
    QPointer<tarnelapp::SetupModel> model_;
    QMetaObject::Connection connections_[12];
    bool hidden_ = false;
};

// Starts a drive refresh that nothing keeps (two calls run two refreshes).
void startDriveRefresh(tarnelapp::SetupModel& model);

}  // namespace tarnelsetup::ui
