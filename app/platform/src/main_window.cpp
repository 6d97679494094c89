/*
 * Builds the main window. It registers the design library and the optional appearance override on
 * the engine, passes the model, updater, revealer and support address to Main.qml as initial
 * properties, and loads it. Only once a QQuickWindow root exists does it connect the badge's
 * attention hook and create the volume and network watchers on the system bus. After that it hooks
 * them into the model and shows the window. The destructor removes the attention hook again.
 */
#include "tarnelplatform/main_window.h"

#include <QDBusConnection>

#include "corvanedesign/cv_appearance.h"
#include "corvanedesign/design_library.h"
#include "tarnelplatform/shell_hooks.h"

namespace tarnelplatform {

MainWindow::MainWindow(MainWindowParts parts) : badge_(parts.badge) {
    // The design library must be registered before load, so that Main.qml's imports resolve.
    corvanedesign::registerDesignLibrary(engine_);
    if (parts.appearance) {
        // Anything other than "dark" gives the light scheme.
        corvanedesign::designAppearance(engine_).setSchemeOverride(*parts.appearance == QLatin1String("dark")
                                                                       ? corvanedesign::CVAppearance::Dark
                                                                       : corvanedesign::CVAppearance::Light);
    }
    // Initial properties must be set before load: they are given to the root object as it is
    // created.
    engine_.setInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(&parts.model)},
         {QStringLiteral("updater"), QVariant::fromValue(&parts.updater)},
         {QStringLiteral("revealer"), QVariant::fromValue<QObject*>(&parts.revealer)},
         {QStringLiteral("supportMailURL"), parts.supportMailURL}});
    engine_.load(QUrl(QStringLiteral("qrc:/TarnelSetup/Main.qml")));
    // When loading fails nothing is wired and window_ stays null.
    if (engine_.rootObjects().isEmpty()) return;
    window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
    if (!window_) return;
    // The hook holds a QPointer, so it does nothing once the window is gone; alert(0) keeps
    // alerting until the window is activated.
    badge_.setAttentionRequest([window = window_] {
        if (window) window->alert(0);
    });
    // The watchers are owned here, so their hooks into the model end with this window.
    volumes_ = std::make_unique<VolumeWatcher>(QDBusConnection::systemBus(), parts.mediaFolders);
    networks_ = std::make_unique<NetworkChangeWatcher>(QDBusConnection::systemBus());
    connectShellHooks(parts.model, *volumes_, *networks_);
    // Main.qml declares the window hidden: it shows once everything it observes is wired.
    window_->show();
}

MainWindow::~MainWindow() {
    // The badge outlives this window, so its hook is cleared here.
    badge_.setAttentionRequest({});
}

}  // namespace tarnelplatform
