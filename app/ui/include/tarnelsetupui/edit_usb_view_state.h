// EditUSBViewState: what the USB settings screen shows for the model's open editor, from edit_usb_rules.h
// (the USB row, the saved banner, the Wi-Fi panel's detail and hint, the "Works for" choices, the enabled
// rules of "Update USB" and "Add Wi-Fi Network"), and the screen's actions. It holds nothing but the model
// pointer; every property follows the model. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "tarnelsetupui/model_view_state.h"

namespace tarnelsetup::ui {

class EditUSBViewState : public ModelViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pageEnabled READ pageEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString usbTitle READ usbTitle NOTIFY stateChanged)
    Q_PROPERTY(QString usbSubtitle READ usbSubtitle NOTIFY stateChanged)
    Q_PROPERTY(bool showsReport READ showsReport NOTIFY stateChanged)
    Q_PROPERTY(QString reportFolder READ reportFolder NOTIFY stateChanged)
    Q_PROPERTY(bool showsSaved READ showsSaved NOTIFY stateChanged)
    Q_PROPERTY(QString savedDetail READ savedDetail NOTIFY stateChanged)
    Q_PROPERTY(QVariant wifiDetail READ wifiDetail NOTIFY stateChanged)
    Q_PROPERTY(bool canAddNetwork READ canAddNetwork NOTIFY stateChanged)
    Q_PROPERTY(bool showsWifiHint READ showsWifiHint NOTIFY stateChanged)
    Q_PROPERTY(QString wifiHint READ wifiHint NOTIFY stateChanged)
    Q_PROPERTY(QStringList hourChoices READ hourChoices NOTIFY stateChanged)
    Q_PROPERTY(int hoursIndex READ hoursIndex NOTIFY stateChanged)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)

  public:
    explicit EditUSBViewState(QObject* parent = nullptr);

    // Not busy: the whole page, footer included, is disabled while a save or an eject runs.
    bool pageEnabled() const;
    QString usbTitle() const;
    QString usbSubtitle() const;
    bool showsReport() const;
    // The report's folder; empty without a report.
    QString reportFolder() const;
    bool showsSaved() const;
    QString savedDetail() const;
    // The Wi-Fi panel's detail, or null for none.
    QVariant wifiDetail() const;
    bool canAddNetwork() const;
    bool showsWifiHint() const;
    QString wifiHint() const;
    QStringList hourChoices() const;
    // editHours among the allowed hours; -1 when it is not one of them.
    int hoursIndex() const;
    bool canUpdate() const;
    bool showsError() const;

    Q_INVOKABLE void chooseHours(int index);
    // Appends a blank row unless eight are listed.
    Q_INVOKABLE void addNetwork();
    // Closes the editor and asks for a fresh drive list.
    Q_INVOKABLE void back();
    Q_INVOKABLE void eject();
    // saveEditedUSB, only when "Update USB" is enabled (Return reaches this too).
    Q_INVOKABLE void update();

  private:
    QVariantMap usb() const;
};

}  // namespace tarnelsetup::ui
