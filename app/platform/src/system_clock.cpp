/*
 * Gives wall-clock time in microseconds and one-shot alarms. Each alarm uses a boot-time timerfd,
 * which keeps counting through system sleep, watched by a Qt socket notifier on the event loop. If
 * the timerfd cannot be made, a single-shot precise Qt timer is used instead.
 */
#include "tarnelplatform/system_clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>

namespace tarnelplatform {

namespace {

class BootTimeAlarm : public tarnelapp::Alarm {
  public:
    BootTimeAlarm(std::chrono::milliseconds delay, std::function<void()> ring) : ring_(std::move(ring)) {
        fd_ = timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK);
        if (fd_ < 0) {
            // No boot-time timer: a monotonic one still ends the pause, if later after a sleep.
            timer_.setSingleShot(true);
            timer_.setTimerType(Qt::PreciseTimer);
            QObject::connect(&timer_, &QTimer::timeout, [this] { ring_(); });
            timer_.start(delay);
            return;
        }
        // At least 1 ns, because an all-zero it_value would disarm the timer instead of firing it;
        // for example, a delay of 0 ms becomes 1 ns.
        const auto nanos = std::max<std::int64_t>(1, std::chrono::nanoseconds(delay).count());
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(nanos / 1000000000);
        spec.it_value.tv_nsec = long(nanos % 1000000000);
        // Flags of 0 make the value relative to now.
        timerfd_settime(fd_, 0, &spec, nullptr);
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            std::uint64_t expirations = 0;
            // The descriptor is non-blocking, so a failed read returns at once and the notifier
            // stays on to wait for the real expiry.
            if (read(fd_, &expirations, sizeof expirations) < 0) return;
            // Disabled after the first expiry so ring_ runs only once.
            notifier_->setEnabled(false);
            ring_();
        });
    }
    ~BootTimeAlarm() override {
        // The notifier goes first so it never watches a descriptor that has been closed.
        notifier_.reset();
        if (fd_ >= 0) close(fd_);
    }

  private:
    std::function<void()> ring_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer timer_;
};

}  // namespace

tarnelsetup::Timestamp SystemClock::now() const {
    // The cast truncates to whole microseconds.
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::unique_ptr<tarnelapp::Alarm> SystemClock::alarm(std::chrono::milliseconds delay,
                                                     std::function<void()> ring) {
    return std::make_unique<BootTimeAlarm>(delay, std::move(ring));
}

}  // namespace tarnelplatform
