#include "tarnelapp/quit_guard.h"

#include <QCoreApplication>
#include <QEvent>

namespace tarnelapp {

QuitGuard::QuitGuard(SetupModel& model, std::function<void()> exit, std::chrono::milliseconds bound)
    : model_(model), exit_(std::move(exit)) {
    bound_.setSingleShot(true);
    bound_.setInterval(bound);
    connect(&bound_, &QTimer::timeout, this, &QuitGuard::finish);
    connect(&model_, &SetupModel::busyChanged, this, [this] {
        if (quitting_ && !model_.runInProgress()) finish();
    });
    QCoreApplication::instance()->installEventFilter(this);
}

void QuitGuard::defaultExit() {
    QCoreApplication::exit(0);
}

bool QuitGuard::eventFilter(QObject* watched, QEvent* event) {
    // The application's own quit would close the windows first, and a window that only hides while a run goes
    // on refuses that, leaving the run going unseen.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        requestQuit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QuitGuard::requestQuit() {
    if (quitting_) return;
    quitting_ = true;
    if (!model_.runInProgress()) {
        finish();
        return;
    }
    model_.cancelRun();
    bound_.start();
}

void QuitGuard::finish() {
    if (endedInTime_) return;
    bound_.stop();
    endedInTime_ = !model_.runInProgress();
    exit_();
}

}  // namespace tarnelapp
