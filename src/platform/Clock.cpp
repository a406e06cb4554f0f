/*
 * Serves microseconds from the steady clock until a fixed value is set; that value then replaces
 * the clock for MicroSeconds until Release.
 */
#include "platform/Clock.h"

#include <chrono>
#include <optional>

namespace platform {

namespace {

std::optional<double> gClockFixedTime;

}  // namespace

double MicroSeconds() {
  if (gClockFixedTime) return *gClockFixedTime;
  return std::chrono::duration<double, std::micro>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void TestClock::Set(double microSeconds) { gClockFixedTime = microSeconds; }

void TestClock::Advance(double microSeconds) {
  // From the running clock, this also stops time at now plus the step.
  gClockFixedTime = MicroSeconds() + microSeconds;
}

void TestClock::Release() { gClockFixedTime.reset(); }

}  // namespace platform
