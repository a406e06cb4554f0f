/*
 * Calls Action from one of two clocks: a QTimer at the period, or the WakeTimer for a longer
 * sleep. The setters go through Apply, which returns to the period; before the event loop waits,
 * Rearm asks Idle and chooses the clock. Both clocks end in Fire.
 */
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
  wake_.Woken = [this] { Woken(); };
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

double Timer::ArmedSleep() const {
  return wake_.Armed() ? wake_.ArmedFor() : timer_->interval();
}

int Timer::ArmedInterval() const { return int(std::ceil(ArmedSleep())); }

void Timer::FireForTest() {
  if (Ticking()) Fire();
}

double Timer::NextSleep() const {
  if (!Idle || mode_ != kModeMultiple) return period_;
  const double wanted = Idle();
  // Written as a negation so that a NaN from Idle also falls back to the period. With period 1, an
  // answer of 250.5 is kept and 5000 becomes 1000.
  if (!(wanted > period_)) return period_;
  return std::min(wanted, double(kLongestSleep));
}

int Timer::NextInterval() const { return int(std::ceil(NextSleep())); }

void Timer::WatchEventLoop() {
  if (watching_) return;
  QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
  if (!loop) return;
  watching_ = true;
  // With timer_ as the context object, the connection ends when the timer is destroyed.
  QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, timer_.get(),
                   [this] { Rearm(); });
}

void Timer::Rearm() {
  if (!Ticking() || !(timer_->isActive() || wake_.Armed())) return;
  const double sleep = NextSleep();
  // Armed for the wanted time itself: a whole-millisecond interval rounded up would make every
  // step that follows a sleep late by the fraction.
  if (sleep > period_ && wake_.ArmIn(sleep)) {
    timer_->stop();
    return;
  }
  wake_.Cancel();
  // Also reached when ArmIn fails for a long sleep: 20.4 ms then becomes a QTimer interval of 21.
  const int interval = int(std::ceil(sleep));
  // Ticking at the period already: left alone, so that its rhythm is not disturbed.
  if (timer_->isActive() && interval == period_ && timer_->interval() == period_) return;
  timer_->start(interval);
}

void Timer::Woken() {
  // Restarted before Fire, so that a mode or period change made by Action has the last word.
  timer_->start(period_);
  Fire();
}

void Timer::Apply() {
  wake_.Cancel();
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
  // Switched off before Action runs, so Action can set a mode again and have it kept.
  if (mode_ == kModeSingle) mode_ = kModeOff;
  if (Action) Action();
}

}  // namespace platform
