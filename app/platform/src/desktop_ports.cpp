/*
 * Small Qt adapters for the model's desktop ports: whether the application is active, a hook for
 * each activation, and running steps on the main thread.
 */
#include "tarnelplatform/desktop_ports.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace tarnelplatform {

bool GuiAppActivity::isActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void onApplicationActivated(QObject* context, std::function<void()> activated) {
    // The context object bounds the connection's life: it is dropped when the context is
    // destroyed.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, context,
                     [activated = std::move(activated)](Qt::ApplicationState state) {
                         // Only changes into the active state call back; going inactive or hidden
                         // does not.
                         if (state == Qt::ApplicationActive) activated();
                     });
}

void QtMainThreadExecutor::post(std::function<void()> step) {
    // Queued onto the application object's thread, the main thread, so the step runs on a later
    // turn of its event loop, never inside post.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
}

}  // namespace tarnelplatform
