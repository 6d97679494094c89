/*
 * Reveals a file in the desktop's file manager through FileManager1's ShowItems on the session
 * bus. When there is no bus, or the asynchronous call comes back with an error, it falls back to
 * opening the item's folder through the injected opener. That opener is QDesktopServices by
 * default.
 */
#include "tarnelplatform/desktop_file_revealer.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>

namespace tarnelplatform {

// The default wiring: the session bus, and QDesktopServices opening the folder URL.
DesktopFileRevealer::DesktopFileRevealer(QObject* parent)
    : DesktopFileRevealer(
          QDBusConnection::sessionBus(), [](const QUrl& folder) { QDesktopServices::openUrl(folder); },
          parent) {}

DesktopFileRevealer::DesktopFileRevealer(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : FileRevealer(parent), bus_(std::move(bus)), openFolder_(std::move(openFolder)) {}

void DesktopFileRevealer::revealItem(const QString& path) {
    // No bus: go straight to opening the folder.
    if (!bus_.isConnected()) {
        openFolderOf(path);
        return;
    }
    auto call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The second argument is a start-up notification id, which the application does not use.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // The call is asynchronous, so revealItem returns at once; the watcher is parented to this
    // revealer and is not kept past its reply.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, path] {
        // deleteLater, not delete, because the watcher is still emitting finished.
        watcher->deleteLater();
        // An error reply, for example no FileManager1 service, falls back to opening the folder.
        if (watcher->isError()) openFolderOf(path);
    });
}

void DesktopFileRevealer::openFolderOf(const QString& path) const {
    const QFileInfo item(path);
    // A folder opens itself; a file opens its parent, e.g. "/home/u/a.iso" opens "/home/u".
    const QString folder = item.isDir() ? item.absoluteFilePath() : item.absolutePath();
    openFolder_(QUrl::fromLocalFile(folder));
}

}  // namespace tarnelplatform
