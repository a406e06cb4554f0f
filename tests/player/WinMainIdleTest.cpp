// The idle player sleeps: the step timer's platform timer is armed for the next tick that has
// work rather than for every millisecond, and the steps still come when the rule says.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "player/PresentStatus.h"
#include "support/LoopFixture.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {
namespace winmainidletest {

using testsupport::LoopFixture;

// What a drive of the loop saw: the times of each step and end (milliseconds from the start)
// and how often the timer woke.
struct Drive {
  std::vector<double> steps;
  std::vector<double> ends;
  int wakes = 0;
};

struct IdleCase {
  std::string name;
  std::function<void()> enter;   // puts the loop into its state
  double ms;                     // how long it is driven
  size_t ruleSteps;              // steps and ends the rule gives in that time
  size_t ruleEnds;
  bool polls;                    // its steps only test its end: the sleeping timer skips them
  int mostWakes;                 // what the sleeping timer may use
  std::function<double()> probe; // a state the drive leaves behind, the same either way
  double start = 1e9;            // the clock's time when the drive starts (the fixture's start)
};

class WinMainIdleTest : public LoopFixture {
 protected:
  // Drives the loop for c.ms: ticking every millisecond, or woken only when the platform timer
  // as armed now would wake it.
  Drive Run(const IdleCase& c, bool sleeping) {
    start_ = c.start;
    platform::TestClock::Set(start_);
    Scenario(asmb::Program().Rec(Opcodes::kHalt));
    c.enter();
    Drive seen;
    Watch(seen);
    while (Elapsed() < c.ms) {
      const double interval = sleeping ? loop.TIME.Framework.NextInterval() : 1;
      TickAfter(std::min(interval, c.ms - Elapsed()));
      ++seen.wakes;
    }
    Unwatch();
    return seen;
  }
  // Records the time of each step and end into `seen` until Unwatch.
  void Watch(Drive& seen) {
    step_ = loop.TIME.MainStep;
    end_ = loop.TIME.MainEnd;
    loop.TIME.MainStep = [this, &seen](int32_t status, int32_t n) {
      seen.steps.push_back(Elapsed());
      step_(status, n);
    };
    loop.TIME.MainEnd = [this, &seen](int32_t status) {
      seen.ends.push_back(Elapsed());
      end_(status);
    };
  }
  void Unwatch() {
    loop.TIME.MainStep = step_;
    loop.TIME.MainEnd = end_;
  }
  double Elapsed() const { return (platform::MicroSeconds() - start_) / 1000; }
  // A visible layer whose single-frame animation steps every 100 ms from the start.
  void AnimateLayer() {
    ObjLayer& layer = screen.Lay[3];
    layer.pVis = true;
    layer.Img.Opa = 0;
    layer.An.Ena = true;
    layer.An.fTime = 100;
    layer.An.LastSec = kStart;
  }
  double start_ = kStart;
  std::function<void(int32_t, int32_t)> step_;
  std::function<void(int32_t)> end_;
};

TEST_F(WinMainIdleTest, OverALongWaitTheSleepingTimerKeepsEveryStepOnTime) {
  const auto none = [] { return 0.0; };
  const IdleCase cases[] = {
      // The click-wait cursor: eight frames, one every 80 ms, for ten seconds.
      {"cursor", [this] { loop.Status = PresentStatus::ClickWaitCursor; loop.TIME.Start(80, 7, true); }, 10000, 125, 0,
       false, 130, none},
      // A timed wait of 2.5 s: its 1 ms steps only test the end, which the step after its time
      // has passed finds, ending the run inside it.
      {"timed wait", [this] { loop.mWait(0, 2500000); }, 10000, 2501, 1, true, 15, none},
      // The machine's timer wait of 3 s, its steps alike.
      {"machine timer",
       [this] {
         vm.ySec = int32_t(kStart / 1000);
         loop.mWait(5, 3000);
       },
       10000, 3001, 1, true, 15, none},
      // The same once the clock's milliseconds no longer fit in 32 bits: the mark and the
      // elapsed time are the wrapped ones "&timer" shows.
      {"machine timer past 2^31 ms",
       [this] {
         vm.ySec = VirtualMachine::TimerNow();
         loop.mWait(5, 3000);
       },
       10000, 3001, 1, true, 15, none, (2147483648.0 + 5000) * 1000},
      // A click wait without cursor beside a layer animating every 100 ms: the layer's steps
      // only, the last of them at the same time either way.
      {"animated layer",
       [this] {
         AnimateLayer();
         loop.Status = PresentStatus::ClickWait;
       },
       10000, 0, 0, false, 105, [this] { return screen.Lay[3].An.LastSec; }},
      // A choice standing with nothing moving: the timer wakes only at its longest sleep.
      {"still choice", [this] { loop.Status = PresentStatus::Choice; }, 10000, 0, 0, false, 11, none},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Drive ticking = Run(c, false);
    const double tickingProbe = c.probe();
    const Drive sleeping = Run(c, true);
    EXPECT_EQ(ticking.steps.size(), c.ruleSteps);
    EXPECT_EQ(ticking.ends.size(), c.ruleEnds);
    // Not one step or end later or earlier than with a tick every millisecond; a wait's steps
    // that could only find it not yet over are not raised.
    if (c.polls) {
      EXPECT_LE(sleeping.steps.size(), size_t(c.mostWakes));
    } else {
      EXPECT_EQ(sleeping.steps, ticking.steps);
    }
    EXPECT_EQ(sleeping.ends, ticking.ends);
    EXPECT_EQ(c.probe(), tickingProbe);
    EXPECT_LE(sleeping.wakes, c.mostWakes);
    EXPECT_EQ(ticking.wakes, int(c.ms));
  }
}

// A long transition whose every tick costs some work: the sleeping timer wakes for each step at
// its due time itself, one rate after the last step, so no step comes late and the run lasts
// exactly its steps. A wake-up rounded up to the next millisecond would make every step late
// by the work's fraction, and the lateness would add up over the run.
TEST_F(WinMainIdleTest, EachStepOfALongTransitionIsWokenForAtItsDueTime) {
  constexpr int32_t kSteps = 180;
  constexpr int32_t kRate = 16;  // ms
  std::vector<double> due;       // ms from the start: every step, then the end
  for (int32_t k = 1; k <= kSteps + 1; ++k) due.push_back(double(k * kRate));
  // Milliseconds of work after each wake-up; binary fractions, so that the clock adds exactly.
  for (const double work : {0.25, 7.5, 14.75}) {
    SCOPED_TRACE(work);
    start_ = kStart;
    platform::TestClock::Set(start_);
    Scenario(asmb::Program().Rec(Opcodes::kHalt));
    loop.Status = PresentStatus::Transition;
    loop.TIME.Start(kRate, kSteps, false);
    Drive seen;
    Watch(seen);
    while (seen.ends.empty() && seen.wakes <= kSteps + 1) {
      TickAfter(loop.TIME.Framework.NextSleep());
      ++seen.wakes;
      platform::TestClock::Advance(work * 1000);
    }
    Unwatch();
    seen.steps.insert(seen.steps.end(), seen.ends.begin(), seen.ends.end());
    EXPECT_EQ(seen.steps, due);
    EXPECT_EQ(seen.wakes, kSteps + 1) << "one wake-up a step and one for the end";
  }
}

TEST_F(WinMainIdleTest, StatesThatWorkOnEveryTickKeepTheMillisecond) {
  const struct {
    std::string name;
    std::function<void()> enter;
  } cases[] = {
      {"typed character due", [this] { loop.TIME.RefreshMes = true; }},
      {"movie", [this] { loop.Status = PresentStatus::Movie; }},
      {"wait for a sound",
       [this] {
         loop.Status = PresentStatus::TrackWait;
         loop.TIME.Start(1, 0, true);
       }},
      {"skipping",
       [this] {
         HoldShift(true);
         loop.Status = PresentStatus::Choice;
       }},
      {"fading track",
       [this] {
         audio.Tr[1].aEna = AudioTrack::kFadeIn;
         audio.Tr[1].aLast = platform::MicroSeconds() - AudioMgr::kFadeStep;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loop.Status = PresentStatus::Idle;
    loop.TIME.mRunning = false;
    c.enter();
    EXPECT_EQ(loop.TIME.Framework.NextInterval(), 1);
    HoldShift(false);
    audio.Tr[1].aEna = AudioTrack::kNoFade;
    loop.TIME.RefreshMes = false;
  }
  // A stopped game clock has nothing to tick for: the longest sleep.
  loop.Status = PresentStatus::ClickWaitCursor;
  loop.TIME.Start(80, 7, true);
  loop.TIME.Active = false;
  EXPECT_EQ(loop.TIME.Framework.NextInterval(), platform::Timer::kLongestSleep);
}

}  // namespace winmainidletest
}  // namespace
