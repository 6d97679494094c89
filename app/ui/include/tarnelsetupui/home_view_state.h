// HomeViewState: what the home screen shows for the model: the connection banner or the error line, the
// failed-install banners, the plugged-in USBs, the Tarnels or the empty state, the listed installer tickets
// and the closing caption (rows from home_rules.h, times against the model's clock in the user's zone), and
// the screen's actions. It holds nothing but the model pointer; every property follows the model. Main
// thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "tarnelsetupui/home_rules.h"
#include "tarnelsetupui/model_view_state.h"

namespace tarnelsetup::ui {

class HomeViewState : public ModelViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsConnectionBanner READ showsConnectionBanner NOTIFY stateChanged)
    Q_PROPERTY(QVariant connectionDetail READ connectionDetail NOTIFY stateChanged)
    Q_PROPERTY(bool showsErrorLine READ showsErrorLine NOTIFY stateChanged)
    Q_PROPERTY(bool addEnabled READ addEnabled NOTIFY stateChanged)
    Q_PROPERTY(QVariantList failedBanners READ failedBanners NOTIFY stateChanged)
    Q_PROPERTY(bool showsPluggedIn READ showsPluggedIn NOTIFY stateChanged)
    Q_PROPERTY(QVariantList usbRows READ usbRows NOTIFY stateChanged)
    Q_PROPERTY(bool showsTarnels READ showsTarnels NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tarnelRows READ tarnelRows NOTIFY stateChanged)
    Q_PROPERTY(bool showsTickets READ showsTickets NOTIFY stateChanged)
    Q_PROPERTY(QVariantList ticketRows READ ticketRows NOTIFY stateChanged)

  public:
    explicit HomeViewState(QObject* parent = nullptr);

    // The service was not reachable.
    bool showsConnectionBanner() const;
    // The banner's detail: the error sentence, or null when there is none.
    QVariant connectionDetail() const;
    // The red line under the banners: reachable, and an error to tell.
    bool showsErrorLine() const;
    bool addEnabled() const;
    QVariantList failedBanners() const;
    bool showsPluggedIn() const;
    QVariantList usbRows() const;
    // The Tarnels panel and the reinstall caption; the empty state otherwise.
    bool showsTarnels() const;
    QVariantList tarnelRows() const;
    bool showsTickets() const;
    QVariantList ticketRows() const;

    // Try Again: nothing while busy; else busy, and the retry runs on (it clears busy).
    Q_INVOKABLE void tryAgain();
    Q_INVOKABLE void addTarnel();
    Q_INVOKABLE void reinstall(const QString& tarnelID);
    // Turn Off: revokes the ticket and refreshes, not kept; busy is not set.
    Q_INVOKABLE void turnOff(const QString& ticketID);
    // Change Settings…: opens the editor on the USB of that volume.
    Q_INVOKABLE void changeSettings(const QString& volume);

  private:
    HomeNotices notices() const;
};

}  // namespace tarnelsetup::ui
