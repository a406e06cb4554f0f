#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/Timer.h"
#include "player/PresentStatus.h"

// The step timer that paces the player. The platform timer ticks every millisecond; on top of
// the ticks one step run goes at a time, counted or endless, at a rate in milliseconds, and
// every run carries the presentation status mStatus. Each step raises MainStep, the end of a
// run MainEnd, and every tick NuEv. Times are App::Time microseconds, kept as doubles, which
// hold microseconds exactly for centuries of uptime.
class SuperTimer {
 public:
  SuperTimer();
  SuperTimer(const SuperTimer&) = delete;
  SuperTimer& operator=(const SuperTimer&) = delete;

  bool Active = false;     // the game clock: while false a tick does nothing at all
  int32_t mCnt = 0;        // index of the next step
  int32_t mCntMax = 0;     // steps of a counted run; last index of an endless cycle
  bool mInfinite = false;  // the run is endless
  bool mRunning = false;   // a run is in progress
  double mTickRate = 0;    // microseconds between two steps
  double mTicks = 0;       // App::Time of the last step or of the start
  // The presentation status; Start and Stop leave it alone.
  PresentStatus::Code mStatus = PresentStatus::Idle;
  bool RefreshMes = false; // one more typed character is due on the next tick

  std::function<void(int32_t status)> MainEnd;
  std::function<void(int32_t status, int32_t n)> MainStep;
  std::function<void()> NuEv;
  // The App::Time at which a tick next has work to do (a step, a poll, a moving layer); kNever
  // when only an outside event can give it some. The owner knows the states; without it every
  // tick counts. The platform timer sleeps until then instead of ticking every millisecond.
  std::function<double()> NextTickDue;
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  // A new run, replacing any run in progress without its end.
  void Start(int32_t rate, int32_t steps, bool endless);
  // Ends the run at once and raises MainEnd, also when no run is going.
  void Stop();
  // The timer as new: no run and no typed character due, without the end of the run in hand
  // (a game that is gone must not act on the next one).
  void Forget();
  bool IsDraw() const { return PresentStatus::IsTransition(mStatus); }
  bool IsWait() const { return PresentStatus::IsWait(mStatus); }
  // One tick of the platform timer.
  void Action();
  // When the run's next step or end is due (steps are due at the rate after the last one);
  // kNever without a run.
  double NextStepDue() const { return mRunning ? mTicks + mTickRate : kNever; }
  // Milliseconds from now until NextTickDue; a stopped game clock needs no tick at all.
  double IdleMilliseconds() const;

  // The platform timer: mode, period and the enabled switch with which dialogs pause the game.
  platform::Timer Framework;
};
