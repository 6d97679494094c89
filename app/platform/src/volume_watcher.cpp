/*
 * Emits volumesChanged when removable volumes may have come or gone. With UDisks on the bus it
 * follows object additions, object removals and mount-point changes of file systems. Otherwise it
 * watches the per-user media folders with a file system watcher, or their parent folders while
 * those media folders are missing. The constructor chooses between the two ways once.
 */
#include "tarnelplatform/volume_watcher.h"

#include <pwd.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QFileInfo>

namespace tarnelplatform {

namespace {

const QString kUDisks = QStringLiteral("org.freedesktop.UDisks2");
const QString kUDisksRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");

// True when UDisks is running or can be started by bus activation.
bool udisksOn(QDBusConnection& bus) {
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    if (bus.interface()->isServiceRegistered(kUDisks)) return true;
    // Bus-activated: not running until someone asks, but there to ask.
    const auto activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kUDisks);
}

}  // namespace

VolumeWatcher::VolumeWatcher(QDBusConnection bus, QStringList mediaFolders, QObject* parent)
    : QObject(parent), mediaFolders_(std::move(mediaFolders)) {
    // True only when all three subscriptions took; otherwise folder watching starts, and any
    // subscriptions that did take stay connected as well.
    followsUDisks_ = followUDisks(bus);
    if (followsUDisks_) return;
    // Each change rebuilds the watch list first, since a media folder may have appeared or gone,
    // then emits.
    connect(&folders_, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchFolders();
        emit volumesChanged();
    });
    watchFolders();
}

// For the user name user this gives /media/user and /run/media/user; if the user cannot be looked
// up it gives no folders.
QStringList VolumeWatcher::desktopMediaFolders() {
    const passwd* user = ::getpwuid(::getuid());
    if (user == nullptr || user->pw_name == nullptr) return {};
    const QString name = QString::fromLocal8Bit(user->pw_name);
    return {QStringLiteral("/media/") + name, QStringLiteral("/run/media/") + name};
}

bool VolumeWatcher::followUDisks(QDBusConnection& bus) {
    if (!udisksOn(bus)) return false;
    const bool added = bus.connect(kUDisks, kUDisksRoot, kObjectManager, QStringLiteral("InterfacesAdded"),
                                   this, SLOT(objectsChanged()));
    const bool removed = bus.connect(kUDisks, kUDisksRoot, kObjectManager,
                                     QStringLiteral("InterfacesRemoved"), this, SLOT(objectsChanged()));
    // Any object's file system: an empty path matches every path.
    const bool mounts =
        bus.connect(kUDisks, QString(), kProperties, QStringLiteral("PropertiesChanged"), {kFilesystem},
                    QString(), this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    return added && removed && mounts;
}

void VolumeWatcher::objectsChanged() {
    emit volumesChanged();
}

void VolumeWatcher::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                      const QStringList& invalidated) {
    const QString mountPoints = QStringLiteral("MountPoints");
    if (interface != kFilesystem) return;
    // A mount-point change counts whether it arrives as a new value or as an invalidation.
    if (changed.contains(mountPoints) || invalidated.contains(mountPoints)) emit volumesChanged();
}

// For example, if /media/user is missing but /media exists, /media is watched. When /media/user
// appears, the change on /media runs this again, and the watch moves to /media/user. If neither
// the folder nor its parent exists, nothing is watched for it.
void VolumeWatcher::watchFolders() {
    // A watched folder that went away is dropped by the watcher itself; its parent takes over again.
    QStringList wanted;
    for (const auto& folder : mediaFolders_) {
        const QFileInfo info(folder);
        if (info.isDir()) {
            wanted.append(folder);
        } else if (QFileInfo(info.absolutePath()).isDir()) {
            wanted.append(info.absolutePath());
        }
    }
    wanted.removeDuplicates();
    const QStringList watched = folders_.directories();
    // Paths no longer wanted are removed and new ones added; paths in both lists stay watched
    // untouched.
    for (const auto& folder : watched) {
        if (!wanted.contains(folder)) folders_.removePath(folder);
    }
    for (const auto& folder : wanted) {
        if (!watched.contains(folder)) folders_.addPath(folder);
    }
}

}  // namespace tarnelplatform
