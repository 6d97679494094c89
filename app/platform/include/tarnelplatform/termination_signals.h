// TerminationSignals: SIGTERM, SIGINT and SIGHUP (logout, kill, a closed terminal) read into the main
// thread's event loop, so that the application ends through its own quit path instead of dying mid-run. The
// handlers only write the signal's number to a pipe (a self-pipe); a socket notifier reads it on the main
// thread. Children started afterwards get the default actions back at exec. A signal that was ignored when
// the object was made (nohup, a background job) stays ignored.
//
// One per process: a signal handler can reach only a process-wide pipe. Main thread. The handlers stay
// installed until the object goes; the earlier ones come back then. Throws std::system_error when the pipe or
// a handler cannot be set up.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tarnelplatform {

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  signals:
    // One per signal that arrived, in order.
    void received(int signal);

  private:
    void drain();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tarnelplatform
