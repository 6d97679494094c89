// FileRevealer: shows one item of the local file system (a file or a folder) selected in a window of the
// desktop's file manager; the screens' "Show Report", "Report" and "Show Installer in File Manager". QML sees
// it as `FileRevealer`; the application hands its one desktop implementation to the main window, tests a
// recording one.
//
// Promises: main thread only; reveal() returns at once and never blocks on the desktop; an empty path does
// nothing; failures are the implementation's to handle quietly (there is nothing the user could do about
// them).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace tarnelsetup::ui {

class FileRevealer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application provides the file revealer.")

  public:
    using QObject::QObject;

    // `path`: an absolute local path.
    Q_INVOKABLE void reveal(const QString& path) {
        if (!path.isEmpty()) revealItem(path);
    }

  protected:
    virtual void revealItem(const QString& path) = 0;
};

}  // namespace tarnelsetup::ui
