// Beneath the background the screen is black: wherever layer 0 does not cover the screen
// opaquely (moved, faded, hidden, without a frame to show), the layers are composed over black,
// never over what the layer picture held before; where it covers, nothing else is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Picture.h"
#include "screen/ScreenMgr.h"
#include "support/Colours.h"
#include "support/ScreenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace screenmgruncoveredtest {

using platform::Color;
using namespace testsupport;

// What the layer picture held before: the old scene.
constexpr Color kOld{255, 0, 255};

// The background's picture: no pixel black, none the old scene's colour.
Color BackgroundAt(int x, int y) {
  return Color{uint8_t(40 + x * 12), uint8_t(60 + y * 15), 200};
}

class ScreenMgrUncoveredTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Picture("bg.ppm", Ppm(kWidth, kHeight, BackgroundAt));
    Picture("red.ppm", Plain(4, 3, kRed));
    ASSERT_EQ(Bg().mLoad(0, "bg.ppm"), "");
  }
  ObjLayer& Bg() { return screen.Lay[0]; }
  // The old scene in the layer picture, then the whole screen composed.
  void ComposeOverOld() {
    screen.GWLays.FillRect(0, 0, kWidth, kHeight, kOld);
    screen.RefLay(0, 0, kWidth, kHeight);
  }
  // The first pixel of the layer picture that is not as `expected` gives, "" when none.
  std::string FirstWrong(const std::function<uint32_t(int, int)>& expected) const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (screen.GWLays.Pixel(x, y) != expected(x, y)) {
          return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
      }
    }
    return "";
  }
  // The background at its place over black, and layer 1's red 4 x 3 at the corner over it.
  static uint32_t MovedBy(int x, int y, int dx, int dy) {
    if (x < 4 && y < 3) return Argb(kRed);
    const int bx = x - dx, by = y - dy;
    const bool covered = bx >= 0 && by >= 0 && bx < kWidth && by < kHeight;
    return Argb(covered ? BackgroundAt(bx, by) : kBlack);
  }
};

TEST_F(ScreenMgrUncoveredTest, WhatTheBackgroundLeavesUncoveredIsBlack) {
  struct Case {
    const char* what;
    std::function<void(ObjLayer&)> set;
    std::function<uint32_t(int, int)> expected;
  };
  const auto black = [](int, int) { return Argb(kBlack); };
  const Case cases[] = {
      {"covering the screen", [](ObjLayer&) {},
       [](int x, int y) { return Argb(BackgroundAt(x, y)); }},
      {"moved right and down",
       [](ObjLayer& bg) {
         bg.Pos.Left = 3;
         bg.Pos.Top = 2;
       },
       [](int x, int y) { return MovedBy(x, y, 3, 2); }},
      {"moved left and up",
       [](ObjLayer& bg) {
         bg.Pos.Left = -5;
         bg.Pos.Top = -4;
       },
       [](int x, int y) { return MovedBy(x, y, -5, -4); }},
      {"placed off the screen", [](ObjLayer& bg) { bg.Pos.Left = kWidth; }, black},
      {"fully transparent", [](ObjLayer& bg) { bg.mOpac(255); }, black},
      {"hidden", [](ObjLayer& bg) { bg.pVis = false; }, black},
      {"without frames", [](ObjLayer& bg) { bg.Img.Clear(); }, black},
      {"showing a frame past its frames", [](ObjLayer& bg) { bg.Img.Idx = 3; }, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Bg().mLoad(0, "bg.ppm"), "");
    Bg().Pos.Left = Bg().Pos.Top = 0;
    Bg().pVis = true;
    Bg().mOpac(0);
    c.set(Bg());
    ComposeOverOld();
    const bool withLayer = std::string(c.what).starts_with("moved");
    if (withLayer) {
      // A layer over the uncovered part is drawn over the black, not under it.
      ObjLayer& layer = screen.Lay[1];
      layer.pTrs = false;
      ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
      ComposeOverOld();
      layer.mClear();
    }
    EXPECT_EQ(FirstWrong(c.expected), "");
  }
}

// Half opacity shows the background half as bright over the black beneath it, whatever the
// old scene was; at 0 it is the picture itself.
TEST_F(ScreenMgrUncoveredTest, AFadedBackgroundIsDrawnOverBlack) {
  for (const int32_t opacity : {128, 64, 1}) {
    SCOPED_TRACE(opacity);
    Bg().mOpac(opacity);
    ComposeOverOld();
    const platform::Picture faded = ShownOver(Bg().Img, kBlack);
    EXPECT_EQ(FirstWrong([&faded](int x, int y) { return faded.Pixel(x, y); }), "");
  }
  Bg().mOpac(128);
  ComposeOverOld();
  int64_t shown = 0, full = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = screen.GWLays.Pixel(x, y);
      const Color c = BackgroundAt(x, y);
      shown += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
      full += c.Red + c.Green + c.Blue;
    }
  }
  EXPECT_NEAR(double(shown) / double(full), 0.5, 0.01) << "half as bright";
}

// A later composition of only a part of the screen clears only that part's uncovered pixels:
// inside it the screen is what a whole composition gives, outside it stays as it was.
TEST_F(ScreenMgrUncoveredTest, APartComposedAgainIsClearedOnlyWithinItself) {
  Bg().Pos.Left = 3;
  Bg().Pos.Top = 2;
  struct Case {
    int32_t x, y, w, h;
  };
  // Across the strip's corner, in the strip alone, on the picture alone, across its far edge.
  for (const Case c : {Case{1, 1, 5, 4}, Case{0, 4, 2, 6}, Case{6, 5, 4, 4}, Case{2, 0, 14, 1}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    screen.GWLays.FillRect(0, 0, kWidth, kHeight, kOld);
    screen.RefLay(c.x, c.y, c.w, c.h);
    EXPECT_EQ(FirstWrong([c](int x, int y) {
                const bool inside = x >= c.x && y >= c.y && x < c.x + c.w && y < c.y + c.h;
                if (!inside) return Argb(kOld);
                const bool covered = x >= 3 && y >= 2;
                return Argb(covered ? BackgroundAt(x - 3, y - 2) : kBlack);
              }),
              "");
  }
}

// A scrolling background: each tick composes again only the place it left and the place it
// took, and the screen is what a whole composition gives, the strip it left black.
TEST_F(ScreenMgrUncoveredTest, AScrollingBackgroundLeavesBlackBehindIt) {
  ComposeOverOld();
  Bg().mScrollInit();
  Bg().Ar.ScrX = 2;
  Bg().Ar.ScrY = 1;
  Bg().Ar.iMx = 3;
  Bg().Ar.Ena = true;
  double now = 0;
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    now += 1000.5;
    ASSERT_TRUE(screen.tEvent(now));
    ASSERT_EQ(Bg().Pos.Left, 2 * step);
    EXPECT_EQ(FirstWrong([step](int x, int y) {
                const bool covered = x >= 2 * step && y >= step;
                return Argb(covered ? BackgroundAt(x - 2 * step, y - step) : kBlack);
              }),
              "");
  }
}

}  // namespace screenmgruncoveredtest
}  // namespace
