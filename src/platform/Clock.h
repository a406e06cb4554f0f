#pragma once

namespace platform {

// Microseconds on a steady clock since an arbitrary start; every step clock compares
// against it, so it never jumps with the wall clock.
double MicroSeconds();

// Test hook: a test sets the time and moves it on by hand, so that every timed rule is
// checked exactly and without sleeping. Release goes back to the steady clock.
class TestClock {
 public:
  static void Set(double microSeconds);
  static void Advance(double microSeconds);
  static void Release();
};

}  // namespace platform
