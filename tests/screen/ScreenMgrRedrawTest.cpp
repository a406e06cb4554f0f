// The finished screen: the back log's overlay and the buttons repainted over every redraw.
#include <gtest/gtest.h>

#include "files/MemoryMgr.h"
#include "files/PrScreen.h"
#include "player/PresentStatus.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/GraphicsObject.h"
#include "screen/ScreenMgr.h"
#include "support/ButtonSheet.h"
#include "support/ScreenGame.h"
#include "ui/PrMenuItem.h"

namespace {

using platform::Color;
using platform::Picture;
using testsupport::Argb;
using testsupport::kSheetColours;

class ScreenMgrRedrawTest : public testsupport::ScreenGame {
 protected:
  void SetUp() override {
    ScreenGame::SetUp();
    window.Status = PresentStatus::ClickWaitCursor;  // the preferences command is available
  }
  ObjSelButton& Add(std::vector<ObjSelButton>& list, int32_t left, int32_t top) {
    ObjSelButton& b = list.emplace_back();
    b.OffBG = testsupport::ButtonSheet(20, 10);
    EXPECT_EQ(b.Construct(), "");
    b.Pos.Left = left;
    b.Pos.Top = top;
    b.MnCmd = PrMenuItem::kCmdPrefs;
    return b;
  }
};

TEST(OffBackLog, AGreyOverlayWithScanLinesInItsMask) {
  const Picture overlay = GraphicsObject::OffBackLog(4, 7);
  ASSERT_EQ(overlay.Width(), 4);
  ASSERT_EQ(overlay.Height(), 7);
  for (int y = 0; y < 7; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(overlay.Pixel(3, y), Argb({128, 128, 128}));
    EXPECT_EQ(overlay.MaskAt(0, y), y % 3 == 0 ? 80 : 160);
    EXPECT_EQ(overlay.MaskAt(3, y), y % 3 == 0 ? 80 : 160);
  }
  EXPECT_TRUE(GraphicsObject::OffBackLog(0, 7).IsNull());
}

TEST_F(ScreenMgrRedrawTest, TheBackLogDarkensTheWindowPictureWhateverTheTarget) {
  struct Case {
    const char* what;
    bool backing, backMask, intoDraw;
    int32_t line, between;  // greys of rows 0 and 1 of the window picture
  };
  // White under grey 128: through 80, 175/255 of the grey; through 160, 95/255.
  const Case cases[] = {
      {"back log open", true, true, false, 168, 208},
      {"overlay off", true, false, false, 255, 255},
      {"back log closed", false, true, false, 255, 255},
      {"into the transition picture", true, true, true, 168, 208},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.GWLays.FillRect(0, 0, 320, 240, Color{255, 255, 255});
    Globals::MGW.FillRect(0, 0, 320, 240, Color{255, 255, 255});
    screen.Backing = c.backing;
    ram.SCRN->BackMask = c.backMask;
    screen.RefTxt(c.intoDraw ? screen.GWDraw : Globals::MGW, true);
    const auto grey = [](int32_t g) { return Argb(Color{uint8_t(g), uint8_t(g), uint8_t(g)}); };
    EXPECT_EQ(Globals::MGW.Pixel(100, 0), grey(c.line));
    EXPECT_EQ(Globals::MGW.Pixel(100, 1), grey(c.between));
    EXPECT_EQ(Globals::MGW.Pixel(100, 3), grey(c.line));
    if (c.intoDraw) {
      EXPECT_EQ(screen.GWDraw.Pixel(100, 1), grey(255));
    }
  }
}

TEST_F(ScreenMgrRedrawTest, ItemsAndMenuButtonsArePaintedInTheirStatesOverEveryRedraw) {
  Add(controls.SelB, 10, 10).Status = ButtonState::Hover;
  Add(controls.MenB, 100, 10).Status = ButtonState::Pressed;
  ObjSelButton& onBody = Add(controls.MenB, 200, 10);
  onBody.MnVisBase = true;  // the body window is hidden: not shown
  for (const Color under : {Color{5, 5, 5}, Color{9, 9, 9}}) {
    screen.GWLays.FillRect(0, 0, 320, 240, under);
    screen.RefTxt(Globals::MGW, false);
    EXPECT_EQ(Globals::MGW.Pixel(11, 11), Argb(kSheetColours[1]));
    EXPECT_EQ(Globals::MGW.Pixel(101, 11), Argb(kSheetColours[2]));
    EXPECT_EQ(Globals::MGW.Pixel(201, 11), Argb(under));
    // The over cell's clear half shows the new screen: each background was saved again.
    EXPECT_EQ(Globals::MGW.Pixel(28, 15), Argb(under));
    EXPECT_EQ(controls.SelB[0].Status, ButtonState::Hover);
    EXPECT_EQ(controls.MenB[0].Status, ButtonState::Pressed);
  }
}

TEST_F(ScreenMgrRedrawTest, ALineChoicePaintsItsLinesOnce) {
  // The redraw that opens a line choice paints the lines; the choice adds no second paint
  // over the saved background, which would save the line itself as its background.
  screen.GWLays.FillRect(0, 0, 320, 240, Color{5, 5, 5});
  Add(controls.SelB, 10, 10).Status = ButtonState::Hover;
  controls.mStartSel();
  EXPECT_EQ(Globals::MGW.Pixel(11, 11), Argb(kSheetColours[1]));
  EXPECT_EQ(controls.SelB[0].OffBG.Pixel(1, 1), Argb({5, 5, 5}));
}

}  // namespace
