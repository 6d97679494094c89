// NetworkChangeWatcher: tells when this computer may have joined or left a network, so the name of its Wi-Fi
// network can be read again. It follows NetworkManager on the given (system) bus: the Properties
// PropertiesChanged signal of NetworkManager's root object when its primary connection or its list of active
// connections changed. Only the owner of NetworkManager's bus name is heard (the bus checks the sender). No
// NetworkManager, or no bus: it stays silent; NetworkManager starting later is followed then. Main thread;
// never fails.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tarnelplatform {

class NetworkChangeWatcher : public QObject {
    Q_OBJECT

  public:
    explicit NetworkChangeWatcher(QDBusConnection bus, QObject* parent = nullptr);

    // Whether the bus took the subscription.
    bool following() const { return following_; }

  signals:
    void activeConnectionChanged();

  private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

  private:
    bool following_ = false;
};

}  // namespace tarnelplatform
