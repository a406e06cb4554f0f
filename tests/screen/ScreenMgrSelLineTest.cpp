// Selection lines: items of a line choice made inside the body message window, their sheets
// drawn from the selection look.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "support/ButtonSheet.h"
#include "support/GameFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace screenmgrsellinetest {

using platform::Color;
using platform::Picture;
using testsupport::Argb;

struct Rect {
  int32_t x, y, w, h;
  friend bool operator==(const Rect&, const Rect&) = default;
  friend void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.w << "x" << r.h << " at " << r.x << "," << r.y;
  }
};

class ScreenMgrSelLineTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(800, 600), "");
  }

  // The body window: a frame of w x h at (left, top), line height 36, the given paddings.
  void Body(int32_t left, int32_t top, int32_t w, int32_t h, int32_t pl, int32_t pt, int32_t pr,
            int32_t pb, int32_t dir = 0) {
    ObjTxtLayer& body = screen.LT[0];
    TextRenderingLib::CSSInitialize(body.CSS);
    body.Frame.pRaw = Picture::Create(w, h, Color{0, 0, 0});
    body.Left = left;
    body.Top = top;
    body.CSS.pLeft = pl;
    body.CSS.pTop = pt;
    body.CSS.pRight = pr;
    body.CSS.pBottom = pb;
    body.CSS.lHeight = 36;
    body.CSS.Dir = dir;
  }

  // The next line of the choice, as the new-line instruction makes it.
  std::string NewLine() { return screen.mNewSelLine(controls.SelB.emplace_back()); }

  Rect RectOf(size_t n) const {
    const ObjSelButton& b = controls.SelB[n];
    return {b.Pos.Left, b.Pos.Top, b.CellWidth(), b.CellHeight()};
  }
};

TEST_F(ScreenMgrSelLineTest, HorizontalLinesFollowEachOtherBelowTheText) {
  Body(20, 300, 600, 160, 16, 12, 16, 12);
  ASSERT_EQ(NewLine(), "");
  ASSERT_EQ(NewLine(), "");
  EXPECT_EQ(RectOf(0), (Rect{35, 311, 572, 36}));
  EXPECT_EQ(RectOf(1), (Rect{35, 347, 572, 36}));
  EXPECT_EQ(screen.SelRect.Width(), 1144);
  EXPECT_EQ(screen.SelRect.Height(), 144);
  const ObjSelButton& line = controls.SelB[0];
  EXPECT_TRUE(line.Ena && line.Vis);
  EXPECT_EQ(line.Status, ButtonState::Normal);

  // Lines after text in the window start below its pen.
  controls.SelbDeleteAll();
  screen.LT[0].Seq.PtrY = 72;
  ASSERT_EQ(NewLine(), "");
  EXPECT_EQ(RectOf(0).y, 383);
}

TEST_F(ScreenMgrSelLineTest, AHorizontalLineNeverOverhangsTheFrame) {
  Body(20, 300, 600, 160, 0, 12, 0, 12);
  ASSERT_EQ(NewLine(), "");
  EXPECT_EQ(RectOf(0), (Rect{21, 311, 598, 36}));
}

TEST_F(ScreenMgrSelLineTest, VerticalLinesAreColumnsFromTheRight) {
  Body(600, 40, 160, 400, 10, 20, 10, 20, 1);
  ASSERT_EQ(NewLine(), "");
  ASSERT_EQ(NewLine(), "");
  EXPECT_EQ(RectOf(0), (Rect{703, 59, 36, 364}));
  EXPECT_EQ(RectOf(1), (Rect{667, 59, 36, 364}));
  // Text in the window keeps its column.
  controls.SelbDeleteAll();
  TextRenderingLib::TSeqApd(screen.LT[0].Seq, screen.LT[0].CSS, "a");
  ASSERT_EQ(NewLine(), "");
  ASSERT_EQ(NewLine(), "");
  EXPECT_EQ(RectOf(0).x, 667);
  EXPECT_EQ(RectOf(1).x, 631);
}

TEST_F(ScreenMgrSelLineTest, TheLabelStyleIsTheWindowsWithOnePixelPaddingAndCentredLines) {
  struct Case { int32_t size, height, want; };
  for (const Case& c : {Case{24, 36, 30}, Case{24, 23, 24}}) {
    controls.SelbDeleteAll();
    Body(20, 300, 600, 160, 16, 12, 16, 12);
    ObjTxtLayer& body = screen.LT[0];
    body.CSS.fSize = c.size;
    body.CSS.lHeight = c.height;
    body.CSS.fColor = Color{1, 2, 3};
    body.CSS.AlignV = 2;
    ASSERT_EQ(NewLine(), "");
    const CSStext& style = controls.SelB[0].tCSS;
    EXPECT_EQ(style.lHeight, c.want);
    EXPECT_EQ(style.pLeft + style.pTop + style.pRight + style.pBottom, 4);
    EXPECT_EQ(style.AlignV, 0);
    EXPECT_EQ(style.fSize, c.size);
    EXPECT_EQ(style.fColor, (Color{1, 2, 3}));
  }
}

TEST_F(ScreenMgrSelLineTest, TheSheetIsDrawnFromTheSelectionLookOfTheMoment) {
  Body(20, 300, 600, 160, 16, 12, 16, 12);
  screen.LT[0].CSS.fShadow = Color{9, 9, 9};
  ram.SCRN->SelHighLight = Color{250, 0, 0};
  ram.SCRN->SelDisabled = Color{0, 0, 250};
  ram.SCRN->SelOpacity = {10, 20, 30, 40};
  ASSERT_EQ(NewLine(), "");
  ram.SCRN->SelHighLight = Color{0, 250, 0};
  ASSERT_EQ(NewLine(), "");
  const ObjSelButton& first = controls.SelB[0];
  const struct { const PictureEx& cell; Color fill; int grey; } cells[] = {
      {first.qNorm, {9, 9, 9}, 10},
      {first.qOver, {250, 0, 0}, 20},
      {first.qPush, {250, 0, 0}, 30},
      {first.qDisa, {0, 0, 250}, 40},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(c.cell.pAll.Pixel(5, 5), Argb(c.fill));
    EXPECT_EQ(c.cell.pAll.MaskAt(5, 5), c.grey);
  }
  // A line made after the look changed has the new highlight.
  EXPECT_EQ(controls.SelB[1].qOver.pAll.Pixel(5, 5), Argb({0, 250, 0}));
  // The line saved the window picture under it.
  EXPECT_EQ(first.OffBG.Pixel(5, 5), Argb({0, 0, 0}));
}

// The lines of one choice look alike: they share one set of cells, cut once, and each keeps
// the background under its own place, a line below the screen none; a choice of many tall
// lines costs one sheet.
TEST_F(ScreenMgrSelLineTest, TheLinesOfAChoiceShareTheirCells) {
  Body(20, 300, 600, 160, 16, 12, 16, 12);
  for (int i = 0; i < 12; ++i) ASSERT_EQ(NewLine(), "");
  const PictureEx ObjSelButton::*cells[] = {&ObjSelButton::qNorm, &ObjSelButton::qOver,
                                            &ObjSelButton::qPush, &ObjSelButton::qDisa};
  for (const auto cell : cells) {
    std::set<const uint8_t*> faces;
    for (const ObjSelButton& line : controls.SelB) faces.insert((line.*cell).pAll.Bits());
    EXPECT_EQ(faces.size(), 1u);
  }
  std::set<const uint8_t*> backgrounds;
  size_t shown = 0;
  for (const ObjSelButton& line : controls.SelB) {
    if (line.Pos.Top >= Globals::MGW.Height()) {
      EXPECT_TRUE(line.OffBG.IsNull()) << line.Pos.Top;
      continue;
    }
    ++shown;
    backgrounds.insert(line.OffBG.Bits());
  }
  EXPECT_GT(shown, 1u);
  EXPECT_LT(shown, 12u);
  EXPECT_EQ(backgrounds.size(), shown);
  EXPECT_EQ(backgrounds.count(nullptr), 0u);
  EXPECT_EQ(RectOf(11).y, RectOf(0).y + 11 * 36);
  EXPECT_TRUE(controls.SelB[11].WithinMask(100, RectOf(11).y + 5));
  EXPECT_EQ(controls.SelB[11].qOver.pAll.Pixel(5, 5), Argb(ram.SCRN->SelHighLight));
}

TEST_F(ScreenMgrSelLineTest, AFullyTransparentOverCellCanNeverBeHit) {
  Body(20, 300, 600, 160, 16, 12, 16, 12);
  ram.SCRN->SelOpacity[ButtonState::Hover] = 255;
  ASSERT_EQ(NewLine(), "");
  EXPECT_FALSE(controls.SelB[0].WithinMask(100, 320));
  ram.SCRN->SelOpacity[ButtonState::Hover] = 254;
  ASSERT_EQ(NewLine(), "");
  EXPECT_TRUE(controls.SelB[1].WithinMask(100, 350));
}

TEST_F(ScreenMgrSelLineTest, AWindowWithoutFrameGivesNoSheet) {
  ObjTxtLayer& body = screen.LT[0];
  TextRenderingLib::CSSInitialize(body.CSS);
  EXPECT_EQ(NewLine(), "画像メモリ確保失敗(OffTx.SelLine:0, -2x36)");
  EXPECT_TRUE(screen.SelRect.IsNull());
  EXPECT_TRUE(controls.SelB[0].OffBG.IsNull());
}

// The line height is the scenario's or a save's: a line whose sheet (twice its width, four
// times its height) is past the pixel bound of boxes cannot be made, before anything is
// allocated; up to it the line is made.
TEST_F(ScreenMgrSelLineTest, ALineSheetPastThePixelBoundIsRefused) {
  Body(0, 0, 604, 100, 0, 0, 0, 0);
  struct Case {
    int32_t height;
    std::string error;
  };
  const Case cases[] = {
      {3484, "画像メモリ確保失敗(OffTx.SelLine:0, 602x3484)"},  // 1204 x 13936
      {1000000, "画像メモリ確保失敗(OffTx.SelLine:0, 602x1000000)"},
      {100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    screen.LT[0].CSS.lHeight = c.height;
    controls.SelB.clear();
    EXPECT_EQ(NewLine(), c.error);
    EXPECT_EQ(screen.SelRect.IsNull(), !c.error.empty());
  }
}

}  // namespace screenmgrsellinetest
}  // namespace
