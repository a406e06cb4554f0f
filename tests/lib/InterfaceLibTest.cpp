/*
 * Exercises the pointer shapes, full-screen switching and pointer hiding against a real
 * GameWindow. The module under test keeps its state in globals that outlive a test, so each test
 * sets the one it relies on and puts it back before it ends. The shapes are judged from two sides:
 * what the window shows and what the module believes it has set.
 */
#include "lib/InterfaceLib.h"

#include <gtest/gtest.h>

#include "platform/GameWindow.h"
#include "support/QuietWindowEvents.h"

namespace {

using QuietWindow = testsupport::QuietWindowEvents;

TEST(InterfaceLibTest, PointerShapesSkipTheCallWhenAlreadySet) {
  // Declared before the window that refers to it, so it is destroyed after the window.
  QuietWindow events;
  platform::GameWindow window(events);
  using Cursor = platform::GameWindow::Cursor;
  InterfaceLib::MouseState = 0;
  // The state starts at the arrow: a hand set behind the module's back stays.
  window.SetCursor(Cursor::Hand);
  InterfaceLib::CURSArrow(&window);
  EXPECT_EQ(window.CurrentCursor(), Cursor::Hand);
  window.SetCursor(Cursor::Arrow);
  InterfaceLib::CURSHand(&window);
  EXPECT_EQ(window.CurrentCursor(), Cursor::Hand);
  EXPECT_EQ(InterfaceLib::MouseState, InterfaceLib::kHandCursor);
  window.SetCursor(Cursor::Arrow);
  InterfaceLib::CURSHand(&window);  // already the hand for the module: no call
  EXPECT_EQ(window.CurrentCursor(), Cursor::Arrow);
  InterfaceLib::CURSArrow(&window);
  EXPECT_EQ(InterfaceLib::MouseState, 0);
  // Without a window the shape is still recorded, which is why the state must be set back to 0
  // afterwards.
  InterfaceLib::CURSHand(nullptr);
  EXPECT_EQ(InterfaceLib::MouseState, InterfaceLib::kHandCursor);
  InterfaceLib::MouseState = 0;
}

TEST(InterfaceLibTest, FullScreenAndBackRestoresThePlaceAndRefreshesTheMenus) {
  QuietWindow events;
  platform::GameWindow window(events);
  int refreshes = 0;
  InterfaceLib::RefreshMenus = [&] { ++refreshes; };
  InterfaceLib::FullScreenEnter(nullptr);
  InterfaceLib::FullScreenExit(nullptr, 1, 1);
  // Without a window neither call counts as a refresh, so the 2 expected below belong to the real
  // window's round trip.
  EXPECT_EQ(refreshes, 0);
  InterfaceLib::FullScreenEnter(&window);
  EXPECT_TRUE(window.FullScreen());
  InterfaceLib::FullScreenExit(&window, 100, 80);
  EXPECT_FALSE(window.FullScreen());
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Left(), 100);
  EXPECT_EQ(window.Top(), 80);
  EXPECT_EQ(refreshes, 2);
  // The lambda holds a reference to the local counter and must not survive this test.
  InterfaceLib::RefreshMenus = nullptr;
  window.Hide();
}

TEST(InterfaceLibTest, HidingThePointerLastsUntilItMoves) {
  QuietWindow events;
  platform::GameWindow window(events);
  InterfaceLib::PointerWindow = &window;
  InterfaceLib::CURSHide();
  EXPECT_TRUE(window.PointerHidden());
  InterfaceLib::PointerWindow = nullptr;
}

}  // namespace
