#include "player/SuperTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/Clock.h"
#include "player/PresentStatus.h"

namespace {
namespace supertimertest {

// A step timer under the test clock that writes down what it raises, as "s<n>" for a step,
// "end" for the end of a run; ticks come every millisecond unless a case says otherwise.
class SuperTimerTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::TestClock::Set(5e9);
    timer.Active = true;
    timer.mStatus = PresentStatus::TimedWait;
    timer.MainStep = [this](int32_t status, int32_t n) {
      EXPECT_EQ(status, timer.mStatus);
      events.push_back("s" + std::to_string(n));
      if (onStep) onStep(n);
    };
    timer.MainEnd = [this](int32_t) { events.push_back("end"); };
    timer.NuEv = [this] { ++ticks; };
  }
  void TearDown() override {
    platform::TestClock::Release();
    App::Qing = false;
  }
  // Ticks every millisecond for `ms` milliseconds.
  void RunFor(int ms) {
    for (int i = 0; i < ms; ++i) {
      platform::TestClock::Advance(1000);
      timer.Action();
    }
  }

  SuperTimer timer;
  std::vector<std::string> events;
  int ticks = 0;
  std::function<void(int32_t)> onStep;
};

struct RunCase {
  int rate;
  int steps;
  bool endless;
  int runMs;
  std::vector<std::string> expected;
};

TEST_F(SuperTimerTest, RunsRaiseStepsThenTheirEndAtTheRate) {
  const RunCase cases[] = {
      // Three steps 80 ms apart, the end one rate after the last; nothing afterwards.
      {80, 3, false, 500, {"s0", "s1", "s2", "end"}},
      // No steps: only the end, one rate after the start.
      {10, 0, false, 30, {"end"}},
      // Endless with last index 2: 0, 1, 2 and round again.
      {5, 2, true, 36, {"s0", "s1", "s2", "s0", "s1", "s2", "s0"}},
      // Endless with last index 0 at 1 ms: a step with n = 0 at every tick.
      {1, 0, true, 4, {"s0", "s0", "s0", "s0"}},
      // Rate 0: a step is due at every tick.
      {0, 2, false, 3, {"s0", "s1", "end"}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.rate);
    events.clear();
    timer.Start(c.rate, c.steps, c.endless);
    RunFor(c.runMs);
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(SuperTimerTest, StepsComeNoEarlierThanOneRateApartAndNeverCatchUp) {
  timer.Start(80, 3, false);
  platform::TestClock::Advance(79000);
  timer.Action();
  EXPECT_TRUE(events.empty());
  platform::TestClock::Advance(1000);
  timer.Action();
  EXPECT_EQ(events, std::vector<std::string>{"s0"});
  // A late tick 300 ms on gives one step only; the next is due one rate after it.
  platform::TestClock::Advance(300000);
  timer.Action();
  platform::TestClock::Advance(79000);
  timer.Action();
  EXPECT_EQ(events, (std::vector<std::string>{"s0", "s1"}));
  platform::TestClock::Advance(1000);
  timer.Action();
  EXPECT_EQ(events, (std::vector<std::string>{"s0", "s1", "s2"}));
}

TEST_F(SuperTimerTest, StopRaisesTheEndOnceEvenWhenIdle) {
  timer.Stop();
  EXPECT_EQ(events, std::vector<std::string>{"end"});
  timer.Start(10, 5, true);
  timer.Stop();
  RunFor(100);
  EXPECT_EQ(events, (std::vector<std::string>{"end", "end"}));
  EXPECT_FALSE(timer.mRunning);
}

TEST_F(SuperTimerTest, StartReplacesARunSilentlyAndClearsTheTypingFlag) {
  timer.Start(10, 5, false);
  RunFor(25);
  timer.RefreshMes = true;
  timer.Start(10, 1, false);
  EXPECT_FALSE(timer.RefreshMes);
  RunFor(25);
  EXPECT_EQ(events, (std::vector<std::string>{"s0", "s1", "s0", "end"}));
}

TEST_F(SuperTimerTest, ARunStartedInsideAStepKeepsTheCounterRule) {
  // From a counted run's step the new run's first step is n = 1 ...
  onStep = [this](int32_t n) {
    if (n == 0) timer.Start(1, 3, false);
  };
  timer.Start(1, 5, false);
  RunFor(6);
  EXPECT_EQ(events, (std::vector<std::string>{"s0", "s1", "s2", "end"}));
  // ... and from an endless run's step it is n = 0.
  events.clear();
  onStep = [this](int32_t n) {
    if (n == 0 && timer.mInfinite) timer.Start(1, 2, false);
  };
  timer.Start(1, 0, true);
  RunFor(4);
  EXPECT_EQ(events, (std::vector<std::string>{"s0", "s0", "s1", "end"}));
}

TEST_F(SuperTimerTest, NothingHappensWhileInactiveOrQuitting) {
  timer.Start(1, 3, false);
  timer.Active = false;
  RunFor(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ticks, 0);
  // Active again: the run goes on where it stood.
  timer.Active = true;
  RunFor(1);
  EXPECT_EQ(events, std::vector<std::string>{"s0"});
  EXPECT_EQ(ticks, 1);
  App::Qing = true;
  RunFor(10);
  EXPECT_EQ(events, std::vector<std::string>{"s0"});
  EXPECT_EQ(ticks, 1);
}

TEST_F(SuperTimerTest, TheEnabledSwitchHoldsTicksWithoutTouchingTheRun) {
  timer.Framework.SetPeriod(1);
  timer.Framework.SetMode(platform::Timer::kModeMultiple);
  timer.Start(1, 2, false);
  timer.Framework.SetEnabled(false);
  platform::TestClock::Advance(5000);
  timer.Framework.FireForTest();
  EXPECT_TRUE(events.empty());
  timer.Framework.SetEnabled(true);
  timer.Framework.FireForTest();
  EXPECT_EQ(events, std::vector<std::string>{"s0"});
  timer.Framework.SetMode(platform::Timer::kModeOff);
  platform::TestClock::Advance(5000);
  timer.Framework.FireForTest();
  EXPECT_EQ(events, std::vector<std::string>{"s0"});
}

TEST_F(SuperTimerTest, StatusClasses) {
  const struct {
    PresentStatus::Code status;
    bool draw;
    bool wait;
  } cases[] = {
      {PresentStatus::Idle, false, false},
      {PresentStatus::Code(PresentStatus::Transition - 1), false, false},
      {PresentStatus::Transition, true, false},
      {PresentStatus::Code(PresentStatus::kTransitionLast), true, false},
      {PresentStatus::TimedWait, false, true},
      {PresentStatus::Code(PresentStatus::kWaitLast), false, true},
      {PresentStatus::Code(PresentStatus::kWaitLast + 1), false, false},
      {PresentStatus::ClickWaitCursor, false, false},
  };
  for (const auto& c : cases) {
    timer.mStatus = c.status;
    EXPECT_EQ(timer.IsDraw(), c.draw) << c.status;
    EXPECT_EQ(timer.IsWait(), c.wait) << c.status;
  }
}

TEST_F(SuperTimerTest, TimesHoldAfterMonthsOfUptime) {
  // 100 days of microseconds and a rate of 50 minutes are both far beyond 32 bits of
  // microseconds; the step still comes exactly on time.
  platform::TestClock::Set(100.0 * 86400 * 1e6);
  timer.Start(3000000, 1, false);
  platform::TestClock::Advance(2999999999.0);
  timer.Action();
  EXPECT_TRUE(events.empty());
  platform::TestClock::Advance(1);
  timer.Action();
  EXPECT_EQ(events, std::vector<std::string>{"s0"});
}

}  // namespace supertimertest
}  // namespace
