// WiFiRowTexts: the Wi-Fi row editor's marks for QML (singleton `WiFiRowTexts`), over wizard_texts.h, so the
// wizard and the USB settings screen show the same row. Pure; main thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace tarnelsetup::ui {

class WiFiRowTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    using QObject::QObject;

    Q_INVOKABLE static QString eyeSymbol(bool passwordShown);
    Q_INVOKABLE static QString eyeLabel(bool passwordShown);
    // `currentNetwork`: the name of the network this computer is on, or null.
    Q_INVOKABLE static bool showsFill(bool offersFill, const QString& ssid, const QString& password,
                                      const QVariant& currentNetwork);
};

}  // namespace tarnelsetup::ui
