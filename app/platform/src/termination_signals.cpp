/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a self-pipe. The handler writes the
 * signal number as one byte into a non-blocking pipe. A socket notifier on the reading end then
 * calls drain on the event loop, and drain emits received once per byte. The pipe ends and saved
 * handlers are process-wide, so only one object may exist at a time, and the destructor puts back
 * the handlers that were there before.
 */
#include "tarnelplatform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace tarnelplatform {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, read by the handlers; -1 while no object exists.
std::atomic<int> writingEnd{-1};
// Touched only outside signal handlers, so it needs no atomic.
int readingEnd = -1;
// previous holds the handlers in force before this object; installed marks the signals whose
// handler was replaced and must be restored.
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> installed{};

void restorePrevious() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

// Only write and errno are touched here; errno is restored so the interrupted code sees its own
// value.
extern "C" void onSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    const int fd = writingEnd.load();
    // A full pipe already holds enough to wake the reader.
    if (fd >= 0) {
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // A second object while one exists throws EBUSY instead of sharing the pipe.
    if (writingEnd.load() >= 0) throw std::system_error(EBUSY, std::generic_category(), "TerminationSignals");
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throwErrno("pipe2");
    readingEnd = ends[0];
    writingEnd.store(ends[1]);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal ignored at start (nohup, a background job of a non-interactive shell) stays ignored, as
        // the caller chose.
        const bool ignored =
            ::sigaction(kSignals[i], nullptr, &previous[i]) == 0 && previous[i].sa_handler == SIG_IGN;
        installed[i] = !ignored && ::sigaction(kSignals[i], &action, &previous[i]) == 0;
        // On failure everything done so far is undone, and the sigaction errno is saved first
        // because the cleanup calls may change it.
        if (!ignored && !installed[i]) {
            const int saved = errno;
            restorePrevious();
            // The writing end is cleared before the pipe is closed, so a late handler finds -1 and
            // writes nothing.
            writingEnd.store(-1);
            ::close(ends[0]);
            ::close(ends[1]);
            readingEnd = -1;
            throw std::system_error(saved, std::generic_category(), "sigaction");
        }
    }
    notifier_ = std::make_unique<QSocketNotifier>(readingEnd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals() {
    // Order matters: stop watching, restore the old handlers, then clear the writing end before
    // closing it, so no handler writes to a closed descriptor.
    notifier_.reset();
    restorePrevious();
    const int fd = writingEnd.exchange(-1);
    ::close(fd);
    ::close(readingEnd);
    readingEnd = -1;
}

void TerminationSignals::drain() {
    unsigned char bytes[64];
    ssize_t got = 0;
    // Reads until the pipe is empty, where the non-blocking read fails and ends the loop; each
    // byte is one signal number.
    while ((got = ::read(readingEnd, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i) emit received(bytes[i]);
    }
}

}  // namespace tarnelplatform
