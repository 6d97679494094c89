// QuitGuard: how the application ends while a preparation run goes on. Every way of quitting (the Quit event
// that the menu, the shortcut, a window close that quits and the session's end send, and requestQuit() for
// the termination signals) cancels the run as the work screen's Cancel does and lets the run's own failure
// path finish: the ticket revoked, the temporary image and the engine's folders deleted, the USB write
// stopped. The process is then told to exit, at the latest once `bound` has passed. Without a run it is told
// at once. Nothing of the screens changes; the work screen shows its cancelling state meanwhile.
//
// Main thread, under a running QCoreApplication (it filters that application's events). The model must
// outlive it.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "tarnelapp/setup_model.h"

namespace tarnelapp {

class QuitGuard : public QObject {
    Q_OBJECT
  public:
    // The longest wait for a run's end before the process exits anyway.
    static constexpr std::chrono::seconds kBound{15};

    // `exit` ends the process's event loop; the application's is QCoreApplication::exit(0).
    explicit QuitGuard(SetupModel& model, std::function<void()> exit = defaultExit,
                       std::chrono::milliseconds bound = kBound);

    // Starts quitting; a quit already under way is left to end.
    void requestQuit();
    // After exit was called: whether no run was left going (it ended, or there was none).
    std::optional<bool> endedInTime() const { return endedInTime_; }

    static void defaultExit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finish();

    SetupModel& model_;
    std::function<void()> exit_;
    QTimer bound_;
    bool quitting_ = false;
    std::optional<bool> endedInTime_;
};

}  // namespace tarnelapp
