// WatchViewState: what the watch screen shows for the watched install and the Tarnel the service lists for it
// (texts and rows from watch_texts.h, times against the model's clock): the Tailscale banner, the title and
// the three steps, the troubleshooting panel once overdue, the saved installer's button, the caption, the
// install rows and the footer's enabled state; and the screen's actions. It holds nothing but the model
// pointer; every property follows the model. Main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "tarnelsetupui/model_view_state.h"

namespace tarnelsetup::ui {

class WatchViewState : public ModelViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsTailscaleBanner READ showsTailscaleBanner NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY stateChanged)
    Q_PROPERTY(QString plugInStep READ plugInStep NOTIFY stateChanged)
    Q_PROPERTY(QString bootStep READ bootStep NOTIFY stateChanged)
    Q_PROPERTY(QString installStep READ installStep NOTIFY stateChanged)
    Q_PROPERTY(bool overdue READ overdue NOTIFY stateChanged)
    Q_PROPERTY(bool showsInstallerButton READ showsInstallerButton NOTIFY stateChanged)
    Q_PROPERTY(QString keepWatching READ keepWatching NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(bool openEnabled READ openEnabled NOTIFY stateChanged)
    Q_PROPERTY(QVariantList bootKeys READ bootKeys CONSTANT)

  public:
    explicit WatchViewState(QObject* parent = nullptr);

    bool showsTailscaleBanner() const;
    QString name() const;
    QString title() const;
    QString detail() const;
    QString plugInStep() const;
    QString bootStep() const;
    QString installStep() const;
    bool overdue() const;
    // An installer image was saved instead of written.
    bool showsInstallerButton() const;
    QString keepWatching() const;
    // Four maps: title, status, running, subtitle (null when none), separator.
    QVariantList rows() const;
    // The service lists the Tarnel.
    bool openEnabled() const;
    // Maps of maker and key, in the popover's order.
    static QVariantList bootKeys();

    // The saved installer image's path; empty when there is none.
    Q_INVOKABLE QString installerPath() const;
    // The workspace's Tarnels page, with the watched Tarnel when it is listed.
    Q_INVOKABLE QString tarnelsWebURL() const;
    Q_INVOKABLE void addAnother();
};

}  // namespace tarnelsetup::ui
