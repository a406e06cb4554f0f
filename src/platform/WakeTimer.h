#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// One wake-up of the GUI thread's event loop at a time given to the microsecond. The
// framework's timers count whole milliseconds, and an interval rounded up to one comes after
// the time it was meant for: a step timer that sleeps by them is late by that fraction at every
// step. This is a kernel timer on the steady clock, set to the wanted time itself, whose
// descriptor the event loop watches. Where the kernel timer cannot be had, Works is false and
// the caller keeps to whole milliseconds.
class WakeTimer {
 public:
  WakeTimer();
  ~WakeTimer();
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;

  bool Works() const { return fd_ >= 0; }
  // Arms the wake-up `milliseconds` (finite, not negative) from now, replacing one already
  // armed; false when it could not be armed (then nothing is armed).
  bool ArmIn(double milliseconds);
  void Cancel();
  bool Armed() const { return armed_; }
  // The sleep the wake-up was armed for, in milliseconds.
  double ArmedFor() const { return armedFor_; }

  // Raised from the event loop when the time has come.
  std::function<void()> Woken;

 private:
  void Expired();

  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool armed_ = false;
  double armedFor_ = 0;
};

}  // namespace platform
