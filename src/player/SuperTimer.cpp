/*
 * Turns platform timer ticks into the steps of one run and reports them through callbacks. Action
 * does nothing while the game clock is stopped or the program quits, and raises at most one step
 * per tick.
 */
#include "player/SuperTimer.h"

#include "app/App.h"

SuperTimer::SuperTimer() {
  Framework.Action = [this] { Action(); };
  Framework.Idle = [this] { return IdleMilliseconds(); };
}

double SuperTimer::IdleMilliseconds() const {
  if (!NextTickDue) return 0;
  if (!Active || App::Qing) return kNever;
  return (NextTickDue() - App::Time()) / 1000;
}

void SuperTimer::Start(int32_t rate, int32_t steps, bool endless) {
  mCnt = 0;
  mCntMax = steps;
  mInfinite = endless;
  mTicks = App::Time();
  mTickRate = double(int64_t(rate) * 1000);
  mRunning = true;
  RefreshMes = false;
}

void SuperTimer::Stop() {
  mInfinite = false;
  mCnt = mCntMax;
  mRunning = false;
  if (MainEnd) MainEnd(mStatus);
}

void SuperTimer::Forget() {
  mCnt = 0;
  mCntMax = 0;
  mInfinite = false;
  mRunning = false;
  mTickRate = 0;
  mTicks = 0;
  RefreshMes = false;
}

void SuperTimer::Action() {
  if (!Active || App::Qing) return;
  if (mRunning && App::Time() - mTicks >= mTickRate) {
    mTicks = App::Time();
    // Start(10, 3, false) gives steps 0, 1, 2 and then the end one interval later; an endless run
    // gives 0 to 3 and starts over.
    if (mCnt < mCntMax) {
      if (MainStep) MainStep(mStatus, mCnt);
      ++mCnt;
    } else if (mInfinite) {
      if (MainStep) MainStep(mStatus, mCnt);
      mCnt = 0;
    } else {
      // Cleared before MainEnd, so that a run started by the handler stays running.
      mRunning = false;
      if (MainEnd) MainEnd(mStatus);
    }
  }
  if (NuEv) NuEv();
}
