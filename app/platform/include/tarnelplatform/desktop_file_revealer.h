// DesktopFileRevealer: the file revealer over the desktop's org.freedesktop.FileManager1 service on the
// session bus (ShowItems with the item's file URL: a file manager window with the item selected). When there
// is no session bus, or the call fails (no file manager offers the service), it opens a folder instead: the
// item itself when it is a folder, else the folder that holds it. It never opens a file, so revealing an
// installer image or a file from a USB cannot run or open it. Main thread; nothing blocks on the bus.
#pragma once

#include <QDBusConnection>
#include <QUrl>

#include <functional>

#include "tarnelsetupui/file_revealer.h"

namespace tarnelplatform {

class DesktopFileRevealer : public tarnelsetup::ui::FileRevealer {
    Q_OBJECT

  public:
    using FolderOpener = std::function<void(const QUrl& folder)>;

    // The session bus, and QDesktopServices for the folder.
    explicit DesktopFileRevealer(QObject* parent = nullptr);
    DesktopFileRevealer(QDBusConnection bus, FolderOpener openFolder, QObject* parent = nullptr);

  protected:
    void revealItem(const QString& path) override;

  private:
    void openFolderOf(const QString& path) const;

    QDBusConnection bus_;
    FolderOpener openFolder_;
};

}  // namespace tarnelplatform
