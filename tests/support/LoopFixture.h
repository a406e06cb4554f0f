#pragma once

// A running game whose main window is the real one, driven by the test clock: the test sets
// the time, fires the step timer's ticks by hand and watches the presentation status and the
// scenario machine's position.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "player/WinMain.h"
#include "support/GameFixture.h"

namespace testsupport {

class LoopFixture : public GameFixture {
 protected:
  static constexpr double kStart = 1e9;  // microseconds; far from 0 so that no time is negative

  void SetUp() override {
    GameFixture::SetUp();
    platform::TestClock::Set(kStart);
    Globals::WND = &loop;
    ASSERT_EQ(screen.Init(kScreenWidth, kScreenHeight), "");
    ASSERT_EQ(loop.Init(), "");
    loop.Active = true;
  }
  void TearDown() override {
    platform::TestClock::Release();
    platform::Keyboard::ShiftForTest = nullptr;
    GameFixture::TearDown();
  }

  // Moves the clock on by `ms` milliseconds and fires one tick.
  void TickAfter(double ms) {
    platform::TestClock::Advance(ms * 1000);
    loop.TIME.Action();
  }
  // Ticks every millisecond for `ms` milliseconds.
  void RunFor(int ms) {
    for (int i = 0; i < ms; ++i) TickAfter(1);
  }
  void HoldShift(bool held) {
    platform::Keyboard::ShiftForTest = [held] { return held; };
  }
  // A scenario that the machine stands in: each yielding record is followed by the next.
  void Scenario(const asmb::Program& p) {
    Load(p);
    vm.tLine = 0;
  }

  static constexpr int32_t kScreenWidth = 64;
  static constexpr int32_t kScreenHeight = 48;
  WinMain loop;
};

}  // namespace testsupport
