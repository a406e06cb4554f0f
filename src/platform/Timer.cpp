#include "platform/Timer.h"

#include <QCoreApplication>
#include <QTimer>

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

void Timer::FireForTest() {
  if (Ticking()) Fire();
}

void Timer::Apply() {
  if (!Ticking() || !QCoreApplication::instance()) {
    timer_->stop();
    return;
  }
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
