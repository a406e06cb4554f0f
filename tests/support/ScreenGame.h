#pragma once

// A running game whose compositor is sized to a 320 x 240 screen, the window picture let go
// at the end.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "support/GameFixture.h"

namespace testsupport {

class ScreenGame : public GameFixture {
 protected:
  static constexpr int32_t kScreenW = 320;
  static constexpr int32_t kScreenH = 240;

  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(kScreenW, kScreenH), "");
  }
  void TearDown() override {
    Globals::MGW = {};
    GameFixture::TearDown();
  }
};

}  // namespace testsupport
