/*
 * Follows the global window through its life: the first InitWindow creates, starts and shows it, a
 * second call resizes the same object, and ReleaseWindow clears the pointer.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace {

TEST(InitWindowTest, MakesStartsAndShowsTheRealWindowOnceThenOnlyResizes) {
  ScreenMgr screen;
  // The global points at a local object, so it is set before InitWindow and cleared before the
  // screen goes out of scope.
  Globals::SCR = &screen;
  ASSERT_EQ(Globals::InitWindow(64, 48), "");
  WinMain* window = Globals::WND;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Window(), nullptr);
  EXPECT_TRUE(window->Window()->Visible());
  EXPECT_EQ(window->Window()->Width(), 64);
  EXPECT_EQ(window->Window()->Height(), 48);
  EXPECT_TRUE(window->TIME.Active);
  EXPECT_TRUE(window->TIME.Framework.Ticking());
  EXPECT_EQ(window->Status, PresentStatus::Idle);
  ASSERT_EQ(Globals::InitWindow(80, 60), "");
  EXPECT_EQ(Globals::WND, window);
  EXPECT_EQ(window->Window()->Width(), 80);
  Globals::ReleaseWindow();
  EXPECT_EQ(Globals::WND, nullptr);
  Globals::SCR = nullptr;
}

}  // namespace
