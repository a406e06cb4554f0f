#include "platform/Timer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::SetMode(int mode) {
  mode_ = mode;
  Apply();
}

void Timer::SetPeriod(int milliseconds) {
  period_ = milliseconds < 0 ? 0 : milliseconds;
  Apply();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  Apply();
}

int Timer::ArmedInterval() const { return timer_->interval(); }

void Timer::FireForTest() {
  if (Ticking()) Fire();
}

int Timer::NextInterval() const {
  if (!Idle || mode_ != kModeMultiple) return period_;
  const double wanted = Idle();
  if (!(wanted > period_)) return period_;
  return int(std::ceil(std::min(wanted, double(kLongestSleep))));
}

void Timer::WatchEventLoop() {
  if (watching_) return;
  QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
  if (!loop) return;
  watching_ = true;
  QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, timer_.get(),
                   [this] { Rearm(); });
}

void Timer::Rearm() {
  if (!Ticking() || !timer_->isActive()) return;
  const int interval = NextInterval();
  // Ticking at the period already: left alone, so that its rhythm is not disturbed.
  if (interval == period_ && timer_->interval() == period_) return;
  timer_->start(interval);
}

void Timer::Apply() {
  if (!Ticking() || !QCoreApplication::instance()) {
    timer_->stop();
    return;
  }
  WatchEventLoop();
  timer_->setSingleShot(mode_ == kModeSingle);
  timer_->setInterval(period_);
  if (!timer_->isActive()) timer_->start();
}

void Timer::Fire() {
  if (!Ticking()) return;
  if (mode_ == kModeSingle) mode_ = kModeOff;
  if (Action) Action();
}

}  // namespace platform
