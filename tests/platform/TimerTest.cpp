#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <limits>

#include "platform/Application.h"

namespace {
namespace timertest {

// The sleep is the owner's time itself: an interval rounded up to the next millisecond would
// make every step that follows a sleep late by the fraction.
TEST(TimerTest, TheNextSleepIsTheOwnersIdleTimeWithinItsBoundsAndTheIntervalRoundsItUp) {
  const double never = std::numeric_limits<double>::infinity();
  const struct {
    int mode;
    double idle;  // the owner's answer, milliseconds
    double sleep;
    int interval;
  } cases[] = {
      {platform::Timer::kModeMultiple, -3, 1, 1},          // overdue: the period
      {platform::Timer::kModeMultiple, 0.4, 1, 1},         // within a period
      {platform::Timer::kModeMultiple, 1, 1, 1},
      {platform::Timer::kModeMultiple, 1.2, 1.2, 2},       // rounded up: never before it is wanted
      {platform::Timer::kModeMultiple, 15.75, 15.75, 16},
      {platform::Timer::kModeMultiple, 79.001, 79.001, 80},
      {platform::Timer::kModeMultiple, 999.5, 999.5, 1000},
      {platform::Timer::kModeMultiple, 5000, platform::Timer::kLongestSleep,
       platform::Timer::kLongestSleep},
      {platform::Timer::kModeMultiple, never, platform::Timer::kLongestSleep,
       platform::Timer::kLongestSleep},
      {platform::Timer::kModeMultiple, std::numeric_limits<double>::quiet_NaN(), 1, 1},
      {platform::Timer::kModeSingle, 500, 1, 1},           // a single event keeps its period
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idle);
    platform::Timer timer;
    timer.SetMode(c.mode);
    timer.SetPeriod(1);
    EXPECT_EQ(timer.NextInterval(), 1) << "without an owner's answer";
    EXPECT_EQ(timer.NextSleep(), 1);
    timer.Idle = [&c] { return c.idle; };
    EXPECT_EQ(timer.NextSleep(), c.sleep);
    EXPECT_EQ(timer.NextInterval(), c.interval);
  }
}

// In the real event loop: a timer whose owner wants nothing sleeps, and an event that gives
// the owner work (a queued call, as a sound's end or input arrives) wakes it at once.
TEST(TimerTest, ASleepingTimerWakesWhenTheEventLoopDoes) {
  platform::Timer timer;
  double wanted = std::numeric_limits<double>::infinity();
  int fired = 0;
  timer.Idle = [&wanted] { return wanted; };
  timer.Action = [&fired] { ++fired; };
  timer.SetPeriod(1);
  timer.SetMode(platform::Timer::kModeMultiple);
  platform::Application::RunEventsFor(100);
  EXPECT_EQ(timer.ArmedInterval(), platform::Timer::kLongestSleep);
  EXPECT_LE(fired, 1) << "armed for its longest sleep, not every millisecond";
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&wanted] { wanted = 0.5; },
                            Qt::QueuedConnection);
  platform::Application::RunEventsFor(20);
  EXPECT_EQ(timer.ArmedInterval(), 1) << "back at its period as soon as the loop woke";
  // Switched off and on again, it starts at its period whatever it slept for.
  wanted = 300;
  platform::Application::RunEventsFor(20);
  EXPECT_EQ(timer.ArmedInterval(), 300);
  // A sleep that ends inside a millisecond is armed for that time, not the next millisecond.
  wanted = 300.25;
  platform::Application::RunEventsFor(20);
  EXPECT_EQ(timer.ArmedSleep(), 300.25);
  EXPECT_EQ(timer.ArmedInterval(), 301);
  timer.SetEnabled(false);
  wanted = 0;
  timer.SetEnabled(true);
  EXPECT_EQ(timer.ArmedInterval(), 1);
  timer.SetMode(platform::Timer::kModeOff);
}

}  // namespace timertest
}  // namespace
