#include "tarnelplatform/desktop_ports.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace tarnelplatform {

bool GuiAppActivity::isActive() const {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void QtMainThreadExecutor::post(std::function<void()> step) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
}

}  // namespace tarnelplatform
