#include "run_until.h"

#include <QCoreApplication>
#include <QTimer>

#include "tarnelapp/setup_model.h"

namespace tarnelapp::testing {

bool runUntil(const std::function<bool()>& condition) {
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(30000);
    // What another process or a thread outside Qt changes posts no event to wake the loop.
    QTimer look;
    look.start(10);
    while (!condition()) {
        if (!guard.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool settle(SetupModel& model) {
    return runUntil([&] { return model.runtime().isIdle(); });
}

}  // namespace tarnelapp::testing
