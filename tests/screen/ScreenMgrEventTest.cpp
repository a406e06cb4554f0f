// One animation step of all layers: which rectangle is composed again and what it shows.
#include <gtest/gtest.h>

#include "screen/ScreenMgr.h"
#include "support/Colours.h"
#include "support/ScreenGame.h"

namespace {

using platform::Color;
using testsupport::Argb;

constexpr Color kLayerColour{200, 10, 10};
constexpr Color kFrameTwo{10, 200, 10};

class ScreenMgrEventTest : public testsupport::ScreenGame {
 protected:

  // Layer n as a w by h frame of kLayerColour at (left, top).
  ObjLayer& Layer(int n, int32_t left, int32_t top, int32_t w, int32_t h) {
    ObjLayer& layer = screen.Lay[size_t(n)];
    layer.mNewRect(w, h);
    layer.Img.FillRect(kLayerColour, 0);
    layer.Pos.Left = left;
    layer.Pos.Top = top;
    return layer;
  }
  // A scroll of dx, dy per step, due on the next tick; steps counts the moves before it ends.
  static void Scroll(ObjLayer& layer, int32_t dx, int32_t dy, int32_t steps, bool looping) {
    layer.mScrollInit();
    layer.Ar.ScrX = dx;
    layer.Ar.ScrY = dy;
    layer.Ar.iMx = steps;
    layer.Ar.Looping = looping;
    layer.Ar.Ena = true;
  }
  // Every tick comes 1 ms after the last, so every step with a 0 ms interval is due.
  bool Tick() {
    now += 1000.5;
    return screen.tEvent(now);
  }

  double now = 0;
};

TEST_F(ScreenMgrEventTest, NothingDueChangesNothing) {
  Layer(3, 10, 10, 20, 20);
  screen.RR.Set(1, 2, 3, 4);
  EXPECT_FALSE(Tick());
  EXPECT_EQ(screen.RR.Left, 1);
  EXPECT_EQ(screen.RR.Width, 3);
}

TEST_F(ScreenMgrEventTest, TheChangedRectangleCoversTheOldAndTheNewPlace) {
  struct Case {
    const char* what;
    int32_t left, top, dx, dy, steps;
    bool looping;
    RECT rr;
    int32_t lastX, lastY;
    bool scrollOn;
  };
  const Case cases[] = {
      // A layer 50 wide last drawn at x = 100, 4 pixels to the right.
      {"right", 100, 30, 4, 0, 5, false, {100, 30, 54, 20}, 104, 30, true},
      {"up and left", 100, 30, -3, -7, 5, false, {97, 23, 53, 27}, 97, 23, true},
      // The scroll ends on this step: its last move is still drawn.
      {"last step", 100, 30, 4, 0, 0, false, {100, 30, 54, 20}, 104, 30, false},
      // A looping scroll of one place stays, but counts as changed.
      {"back to the start", 100, 30, 4, 0, 0, true, {100, 30, 50, 20}, 100, 30, true},
      // Clamped to the screen on every side.
      {"across the corner", -20, -5, -4, 0, 5, false, {0, 0, 30, 15}, -24, -5, true},
      {"past the right edge", 300, 230, 6, 0, 5, false, {300, 230, 20, 10}, 306, 230, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjLayer& layer = Layer(7, c.left, c.top, 50, 20);
    Scroll(layer, c.dx, c.dy, c.steps, c.looping);
    EXPECT_TRUE(Tick());
    EXPECT_EQ(screen.RR.Left, c.rr.Left);
    EXPECT_EQ(screen.RR.Top, c.rr.Top);
    EXPECT_EQ(screen.RR.Width, c.rr.Width);
    EXPECT_EQ(screen.RR.Height, c.rr.Height);
    EXPECT_EQ(layer.Ar.LastX, c.lastX);
    EXPECT_EQ(layer.Ar.LastY, c.lastY);
    EXPECT_EQ(layer.Ar.Ena, c.scrollOn);
    layer.mClear();
  }
}

TEST_F(ScreenMgrEventTest, TheLayersMovedAreComposedAgain) {
  ObjLayer& moving = Layer(7, 100, 30, 50, 20);
  Scroll(moving, 4, 0, 5, false);
  ASSERT_TRUE(Tick());
  // The place left shows the background again, the new one the layer.
  EXPECT_EQ(screen.GWLays.Pixel(101, 31), Argb({0, 0, 0}));
  EXPECT_EQ(screen.GWLays.Pixel(153, 31), Argb(kLayerColour));
  // Outside the changed rectangle the layer picture was not touched.
  screen.GWLays.FillRect(0, 0, 10, 10, Color{1, 2, 3});
  ASSERT_TRUE(Tick());
  EXPECT_EQ(screen.GWLays.Pixel(5, 5), Argb({1, 2, 3}));
}

TEST_F(ScreenMgrEventTest, ChangesOfSeveralLayersAreUnited) {
  ObjLayer& scrolling = Layer(200, 10, 10, 20, 20);
  Scroll(scrolling, 0, 5, 5, false);
  // An animation of two frames that shows frame 1 on this step; its place joins the union.
  ObjLayer& animated = Layer(2, 100, 150, 30, 30);
  ASSERT_EQ(animated.Img.AddRect(30, 30, false), "");
  animated.Img.FillRect(kFrameTwo, 1);
  animated.Img.Idx = 0;
  animated.An.iMx = 1;
  animated.An.NextRate = 100;
  animated.An.Looping = true;
  animated.An.Ena = true;
  animated.An.Idx = 1;
  animated.An.CountLast = 0;
  ASSERT_TRUE(Tick());
  EXPECT_EQ(screen.RR.Left, 10);
  EXPECT_EQ(screen.RR.Top, 10);
  EXPECT_EQ(screen.RR.Width, 120);
  EXPECT_EQ(screen.RR.Height, 170);
  EXPECT_EQ(animated.Img.Idx, 1);
  EXPECT_EQ(screen.GWLays.Pixel(110, 160), Argb(kFrameTwo));
}

TEST_F(ScreenMgrEventTest, ALayerMovedOffTheScreenComposesNothing) {
  ObjLayer& away = Layer(9, 400, 300, 20, 20);
  Scroll(away, 5, 0, 5, false);
  screen.GWLays.FillRect(0, 0, 320, 240, Color{1, 2, 3});
  EXPECT_TRUE(Tick());
  EXPECT_LE(screen.RR.Width, 0);
  EXPECT_LE(screen.RR.Height, 0);
  EXPECT_EQ(screen.GWLays.Pixel(319, 239), Argb({1, 2, 3}));
}

TEST_F(ScreenMgrEventTest, HiddenLayersDoNotStep) {
  ObjLayer& hidden = Layer(9, 100, 100, 20, 20);
  Scroll(hidden, 5, 0, 5, false);
  hidden.pVis = false;
  EXPECT_FALSE(Tick());
  EXPECT_EQ(hidden.Pos.Left, 100);
}

}  // namespace
