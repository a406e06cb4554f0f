#include "platform/WakeTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"

namespace {
namespace waketimertest {

// Runs the event loop until done() holds or a generous limit has passed.
void RunUntil(const std::function<bool()>& done, double limitMs = 5000) {
  const double start = platform::MicroSeconds();
  while (!done() && platform::MicroSeconds() - start < limitMs * 1000) {
    platform::Application::RunEventsFor(5);
  }
}

// In the real event loop: a wake-up comes once, never before the time it was armed for (a
// fraction of a millisecond included), and a wake-up cancelled or replaced raises nothing.
TEST(WakeTimerTest, AWakeUpComesOnceNotBeforeItsTimeAndOnlyAsLastArmed) {
  const struct {
    std::string name;
    double first;   // armed first, milliseconds from the start
    double second;  // then re-armed for this; below 0 cancelled instead
    bool comes;
  } cases[] = {
      {"armed", 12.25, 12.25, true},
      {"re-armed later", 3.5, 20.75, true},
      {"re-armed sooner", 200, 7.5, true},
      {"cancelled", 3.5, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::WakeTimer wake;
    ASSERT_TRUE(wake.Works());
    std::vector<double> woken;
    wake.Woken = [&woken] { woken.push_back(platform::MicroSeconds()); };
    ASSERT_TRUE(wake.ArmIn(c.first));
    const double armed = platform::MicroSeconds();
    if (c.second >= 0) {
      ASSERT_TRUE(wake.ArmIn(c.second));
      EXPECT_TRUE(wake.Armed());
      EXPECT_EQ(wake.ArmedFor(), c.second);
    } else {
      wake.Cancel();
    }
    if (c.comes) RunUntil([&woken] { return !woken.empty(); });
    // The old setting's time, and more, passed: nothing further comes.
    platform::Application::RunEventsFor(int(c.first) + 20);
    EXPECT_FALSE(wake.Armed());
    ASSERT_EQ(woken.size(), c.comes ? 1u : 0u);
    if (c.comes) {
      EXPECT_GE(woken[0] - armed, c.second * 1000);
    }
  }
}

}  // namespace waketimertest
}  // namespace
