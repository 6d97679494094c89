/*
 * Turns NetworkManager's D-Bus property notifications into one Qt signal, activeConnectionChanged.
 * The constructor subscribes on the given bus. propertiesChanged then filters each notification by
 * interface and by the primary or active connection properties.
 */
#include "tarnelplatform/network_change_watcher.h"

namespace tarnelplatform {

namespace {

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

NetworkChangeWatcher::NetworkChangeWatcher(QDBusConnection bus, QObject* parent) : QObject(parent) {
    // With no connected bus the watcher never subscribes and never emits.
    if (!bus.isConnected()) return;
    // The {kNetworkManager} filter matches only notifications whose first argument names that
    // interface, and following_ records whether the subscription took.
    following_ = bus.connect(kNetworkManager, kNetworkManagerPath, kProperties,
                             QStringLiteral("PropertiesChanged"), {kNetworkManager}, QString(), this,
                             SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void NetworkChangeWatcher::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                             const QStringList& invalidated) {
    if (interface != kNetworkManager) return;
    // Returning at the first match emits once even when both properties changed in the same
    // notification.
    for (const auto* property : {"PrimaryConnection", "ActiveConnections"}) {
        const auto name = QString::fromLatin1(property);
        if (changed.contains(name) || invalidated.contains(name)) {
            emit activeConnectionChanged();
            return;
        }
    }
}

}  // namespace tarnelplatform
