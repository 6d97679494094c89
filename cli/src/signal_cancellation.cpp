#include "tarnelcli/signal_cancellation.h"

#include <csignal>

namespace tarnelcli {
namespace {

sigset_t cancelSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // A closed terminal or a logged-out session stops the run like Ctrl-C, so its clean-up still runs.
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

SignalCancellation::SignalCancellation(tarnelsetup::Cancellation& cancellation) : cancellation_(cancellation) {
    const sigset_t set = cancelSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    thread_ = std::thread([this, set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            if (stopping_.load()) return;
            cancellation_.cancel();
        }
    });
}

SignalCancellation::~SignalCancellation() {
    stopping_.store(true);
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
}

}  // namespace tarnelcli
