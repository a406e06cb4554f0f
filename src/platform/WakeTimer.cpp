#include "platform/WakeTimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace platform {

namespace {

constexpr int64_t kNanosPerSecond = 1000000000;
constexpr double kNanosPerMilli = 1e6;

}  // namespace

WakeTimer::WakeTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

WakeTimer::~WakeTimer() {
  notifier_.reset();
  if (fd_ >= 0) close(fd_);
}

bool WakeTimer::ArmIn(double milliseconds) {
  if (!Works() || !QCoreApplication::instance() || !std::isfinite(milliseconds) ||
      milliseconds < 0) {
    Cancel();
    return false;
  }
  if (!notifier_) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Expired(); });
  }
  // The deadline on the clock the kernel timer runs on, rounded up to the nanosecond so that
  // the wake-up never comes before the time it is wanted at.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t at = int64_t(now.tv_sec) * kNanosPerSecond + now.tv_nsec +
                     int64_t(std::ceil(milliseconds * kNanosPerMilli));
  itimerspec deadline{};
  deadline.it_value.tv_sec = time_t(at / kNanosPerSecond);
  deadline.it_value.tv_nsec = long(at % kNanosPerSecond);
  // Setting the kernel timer also drops an expiry of the old setting not yet read.
  if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &deadline, nullptr) != 0) {
    Cancel();
    return false;
  }
  notifier_->setEnabled(true);
  armed_ = true;
  armedFor_ = milliseconds;
  return true;
}

void WakeTimer::Cancel() {
  if (!armed_) return;
  armed_ = false;
  // Disarming also drops an expiry not yet read, so that it raises nothing.
  const itimerspec off{};
  timerfd_settime(fd_, 0, &off, nullptr);
  notifier_->setEnabled(false);
}

void WakeTimer::Expired() {
  uint64_t expiries = 0;
  if (read(fd_, &expiries, sizeof expiries) != ssize_t(sizeof expiries)) return;
  armed_ = false;
  notifier_->setEnabled(false);
  if (Woken) Woken();
}

}  // namespace platform
