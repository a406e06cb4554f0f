#pragma once

#include <functional>
#include <memory>

#include "platform/WakeTimer.h"

class QTimer;

namespace platform {

// A precise repeating timer on the GUI thread, as the framework the games were made for
// offered it: a mode (0 off, 1 single, 2 multiple), a period in milliseconds and an enabled
// switch that suspends its events without touching mode or period. Action runs from the
// event loop, also from a nested one (a modal dialog), unless the timer is off or disabled.
// A repeating timer whose owner says, through Idle, that nothing is wanted before some later
// time lets the event loop sleep until then: each time the loop is about to wait, a wake-up is
// armed for that very time (to the microsecond, not rounded to the next millisecond) instead of
// the next period. Whatever wakes the loop (input, a sound's end, a queued call) brings it back
// to the loop, which asks Idle again before it next waits.
class Timer {
 public:
  static constexpr int kModeOff = 0;
  static constexpr int kModeSingle = 1;
  static constexpr int kModeMultiple = 2;

  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Mode() const { return mode_; }
  void SetMode(int mode);
  int Period() const { return period_; }
  // Milliseconds; below 0 counts as 0.
  void SetPeriod(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Whether events arrive: a mode other than off and the switch on.
  bool Ticking() const { return mode_ != kModeOff && enabled_; }

  std::function<void()> Action;
  // Milliseconds until the owner next wants an event; a period or less (or no Idle at all)
  // keeps the timer at its period. Asked whenever the event loop is about to wait.
  std::function<double()> Idle;
  // The longest sleep, so that no state waits on a wake-up it was not told about for long.
  static constexpr int kLongestSleep = 1000;

  // Milliseconds until the next event as the timer arms it now: the period, or Idle's time
  // itself when that is later, at most kLongestSleep.
  double NextSleep() const;
  // The same in whole milliseconds, rounded up: an event never comes before it is wanted.
  int NextInterval() const;

  // Test hooks: the sleep, in milliseconds, that the timer is armed for now, and the same in
  // whole milliseconds rounded up.
  double ArmedSleep() const;
  int ArmedInterval() const;
  // Test hook: delivers one event as the event loop would; nothing while not ticking.
  void FireForTest();

 private:
  void Apply();
  void Fire();
  // Arms the wake-up for NextSleep, or ticks at the period; called as the event loop is
  // about to wait.
  void Rearm();
  // The armed sleep is over: back at the period until the loop next waits, and one event.
  void Woken();
  void WatchEventLoop();

  std::unique_ptr<QTimer> timer_;
  WakeTimer wake_;
  int mode_ = kModeOff;
  int period_ = 1;
  bool enabled_ = true;
  bool watching_ = false;
};

}  // namespace platform
