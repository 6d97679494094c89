// NetworkChangeWatcher following NetworkManager: a stand-in that owns NetworkManager's name on the test
// session's bus and sends its property changes, and another connection that only pretends to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include "run_until.h"
#include "tarnelplatform/network_change_watcher.h"

namespace tarnelplatform {
namespace {

using tarnelapp::testing::runUntil;

// Builds a PropertiesChanged signal from the given path with its three arguments in order: the
// interface name, one changed property, and an empty list of invalidated names.
QDBusMessage propertiesSignal(const char* path, const char* interface, const char* property) {
    auto signal = QDBusMessage::createSignal(QString::fromLatin1(path),
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("PropertiesChanged"));
    // The value is the same object path in every row, so a row differs from the others only by
    // path, interface, property name or sender.
    signal << QString::fromLatin1(interface)
           << QVariantMap{{QString::fromLatin1(property),
                           QVariant::fromValue(QDBusObjectPath(
                               QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/7")))}}
           << QStringList();
    return signal;
}

// This signal must always produce a change, and the loop also sends it from the owner as the fence
// after each row.
QDBusMessage primaryChanged() {
    return propertiesSignal("/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager",
                            "PrimaryConnection");
}

TEST(NetworkChangeWatcher, FollowsNetworkManagersActiveConnectionsFromItsOwnerOnly) {
    auto manager =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-network-manager"));
    // A second connection that never owns NetworkManager's name; its signal is identical to the
    // owner's but comes from another unique name.
    auto stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
    ASSERT_TRUE(manager.isConnected()) << "needs a session bus (run under scripts/with-keyring.sh)";
    // The name is registered before the watcher is built, so it already has an owner when the
    // watcher starts following.
    ASSERT_TRUE(manager.registerService(QStringLiteral("org.freedesktop.NetworkManager")));

    NetworkChangeWatcher watcher(QDBusConnection::sessionBus());
    // With a connected session bus, the watcher must report that it follows NetworkManager.
    ASSERT_TRUE(watcher.following());
    int changes = 0;
    QObject::connect(&watcher, &NetworkChangeWatcher::activeConnectionChanged, [&] { ++changes; });

    struct Row {
        const char* name;
        QDBusConnection* sender;
        QDBusMessage signal;
        int changes;
    };
    // Each row's changes value is 1 only for PrimaryConnection or ActiveConnections of
    // org.freedesktop.NetworkManager, at the root path, sent by the name's owner; every other
    // variation must be filtered out and counts 0.
    const Row rows[] = {
        {"primary connection", &manager, primaryChanged(), 1},
        {"active connections", &manager,
         propertiesSignal("/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager",
                          "ActiveConnections"),
         1},
        {"another property", &manager,
         propertiesSignal("/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager", "State"), 0},
        {"a device's object", &manager,
         propertiesSignal("/org/freedesktop/NetworkManager/Devices/3", "org.freedesktop.NetworkManager",
                          "PrimaryConnection"),
         0},
        {"another interface", &manager,
         propertiesSignal("/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager.Device",
                          "ActiveConnections"),
         0},
        {"not NetworkManager's owner", &stranger, primaryChanged(), 0},
    };
    for (const auto& row : rows) {
        // A round trip to the bus has routed the row's signal; a change sent by the owner after it is a
        // fence, since the bus delivers in order.
        const int before = changes;
        ASSERT_TRUE(row.sender->send(row.signal)) << row.name;
        row.sender->call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        // The fence adds exactly one change, so waiting for before + row.changes + 1 also waits
        // past the row's own signal; for example, a filtered row waits for before + 1.
        ASSERT_TRUE(manager.send(primaryChanged())) << row.name;
        ASSERT_TRUE(runUntil([&] { return changes >= before + row.changes + 1; })) << row.name;
        // One more turn of the loop lets a late extra emission show, so a row expected to count 0
        // that counts 1 fails the equality below.
        QCoreApplication::processEvents();
        EXPECT_EQ(changes, before + row.changes + 1) << row.name;
    }
    // Releases the name and closes both named connections, so a later test can own the name and
    // reuse the connection names.
    manager.unregisterService(QStringLiteral("org.freedesktop.NetworkManager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-network-manager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

}  // namespace
}  // namespace tarnelplatform
