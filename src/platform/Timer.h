#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace platform {

// A precise repeating timer on the GUI thread, as the framework the games were made for
// offered it: a mode (0 off, 1 single, 2 multiple), a period in milliseconds and an enabled
// switch that suspends its events without touching mode or period. Action runs from the
// event loop, also from a nested one (a modal dialog), unless the timer is off or disabled.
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

  // Test hook: delivers one event as the event loop would; nothing while not ticking.
  void FireForTest();

 private:
  void Apply();
  void Fire();

  std::unique_ptr<QTimer> timer_;
  int mode_ = kModeOff;
  int period_ = 1;
  bool enabled_ = true;
};

}  // namespace platform
