// VolumeWatcher: tells when removable volumes come, go, mount or unmount, so the drive list can be read
// again. With UDisks2 on the given (system) bus it follows UDisks2's objects: a drive, block device or file
// system added or removed, or a file system's mount points changed. Without UDisks2 it watches the folders
// where removable media are mounted (a folder that does not exist yet is watched for in its parent, then
// itself). One plug-in may come as several signals; each is worth a refresh. With neither source it stays
// silent. Main thread; never fails.
#pragma once

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tarnelplatform {

class VolumeWatcher : public QObject {
    Q_OBJECT

  public:
    VolumeWatcher(QDBusConnection bus, QStringList mediaFolders, QObject* parent = nullptr);

    // The system bus and /media/<user> and /run/media/<user> of the user running the process.
    static QStringList desktopMediaFolders();

    bool followsUDisks() const { return followsUDisks_; }

  signals:
    void volumesChanged();

  private slots:
    void objectsChanged();
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

  private:
    bool followUDisks(QDBusConnection& bus);
    void watchFolders();

    QStringList mediaFolders_;
    QFileSystemWatcher folders_;
    bool followsUDisks_ = false;
};

}  // namespace tarnelplatform
