// VolumeWatcher following UDisks2: a stand-in that owns UDisks2's name on the test session's bus and sends
// UDisks2's signals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <functional>

#include "run_until.h"
#include "tarnelplatform/volume_watcher.h"

namespace tarnelplatform {
namespace {

using tarnelapp::testing::runUntil;

// Builds InterfacesAdded or InterfacesRemoved from UDisks2's object manager root, carrying only a
// block device's object path as its argument.
QDBusMessage objectSignal(const char* name) {
    auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/UDisks2"),
                                             QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                             QString::fromLatin1(name));
    signal << QVariant::fromValue(
        QDBusObjectPath(QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdz")));
    return signal;
}

// PropertiesChanged from a partition's object: the given interface, one changed property with
// value 1, and no invalidated names.
QDBusMessage propertiesSignal(const char* interface, const char* property) {
    auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/UDisks2/block_devices/sdz1"),
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(interface) << QVariantMap{{QString::fromLatin1(property), QVariant(1)}}
           << QStringList();
    return signal;
}

TEST(VolumeWatcher, FollowsUDisksObjectsAndFileSystemMountPoints) {
    auto udisks = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-udisks"));
    ASSERT_TRUE(udisks.isConnected()) << "needs a session bus (run under scripts/with-keyring.sh)";
    // The name is owned before the watcher is built, so the watcher finds an owner when it starts.
    ASSERT_TRUE(udisks.registerService(QStringLiteral("org.freedesktop.UDisks2")));

    // An empty folder list means only bus signals can report volume changes here.
    VolumeWatcher watcher(QDBusConnection::sessionBus(), {});
    ASSERT_TRUE(watcher.followsUDisks());
    int changes = 0;
    QObject::connect(&watcher, &VolumeWatcher::volumesChanged, [&] { ++changes; });

    struct Row {
        const char* name;
        QDBusMessage signal;
        int changes;
    };
    // Only object additions and removals, and MountPoints on the Filesystem interface, count as
    // changes. Another Filesystem property, or MountPoints on the Block interface, must be
    // ignored.
    const Row rows[] = {
        {"drive plugged in", objectSignal("InterfacesAdded"), 1},
        {"drive taken away", objectSignal("InterfacesRemoved"), 1},
        {"file system mounted or unmounted",
         propertiesSignal("org.freedesktop.UDisks2.Filesystem", "MountPoints"), 1},
        {"another file system property", propertiesSignal("org.freedesktop.UDisks2.Filesystem", "Size"), 0},
        {"a block device property", propertiesSignal("org.freedesktop.UDisks2.Block", "MountPoints"), 0},
    };
    for (const auto& row : rows) {
        // A plug-in sent after the row is a fence: signals of one sender arrive in order.
        const int before = changes;
        ASSERT_TRUE(udisks.send(row.signal)) << row.name;
        // Each row then waits for before + row.changes + 1; for an ignored row that is before + 1,
        // reached only by this fence.
        ASSERT_TRUE(udisks.send(objectSignal("InterfacesAdded"))) << row.name;
        ASSERT_TRUE(runUntil([&] { return changes >= before + row.changes + 1; })) << row.name;
        // One more turn of the loop lets a stray extra emission appear before the equality is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(changes, before + row.changes + 1) << row.name;
    }
    // Releases the name and the named connection, so another test can own and open them again.
    udisks.unregisterService(QStringLiteral("org.freedesktop.UDisks2"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-udisks"));
}

}  // namespace
}  // namespace tarnelplatform
