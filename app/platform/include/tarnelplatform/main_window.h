// MainWindow: the application's main window with everything it observes, as the application shows it: an
// engine with the design library (and the appearance override, when given), Main.qml over the model, the
// updater, the file revealer and the support address; the dock mark's attention request alerting the window;
// the volume watcher and the shell's hooks into the model. The window shows once all of it is wired. The
// application and the end-to-end scenarios both make their window here, so they cannot drift apart.
//
// Main thread, under a running QApplication. The model, the updater, the revealer and the badge must outlive
// it. A Main.qml that does not load leaves window() null (the engine has said why).
#pragma once

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "tarnelapp/setup_model.h"
#include "tarnelplatform/launcher_entry_badge.h"
#include "tarnelplatform/network_change_watcher.h"
#include "tarnelplatform/volume_watcher.h"
#include "tarnelsetupui/file_revealer.h"

namespace tarnelplatform {

struct MainWindowParts {
    tarnelapp::SetupModel& model;
    // The application's one TarnelUpdater.
    QObject& updater;
    tarnelsetup::ui::FileRevealer& revealer;
    LauncherEntryBadge& badge;
    QString supportMailURL;
    // "light" or "dark"; the desktop's scheme when absent.
    std::optional<QString> appearance;
    // Where removable media are mounted, watched when UDisks2 is not on the system bus.
    QStringList mediaFolders = VolumeWatcher::desktopMediaFolders();
};

class MainWindow {
  public:
    explicit MainWindow(MainWindowParts parts);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    QQuickWindow* window() const { return window_; }
    QQmlApplicationEngine& engine() { return engine_; }

  private:
    QQmlApplicationEngine engine_;
    QPointer<QQuickWindow> window_;
    std::unique_ptr<VolumeWatcher> volumes_;
    std::unique_ptr<NetworkChangeWatcher> networks_;
    LauncherEntryBadge& badge_;
};

}  // namespace tarnelplatform
