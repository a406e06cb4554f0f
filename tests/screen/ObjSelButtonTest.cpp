#include "screen/ObjSelButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/FontsLib.h"
#include "screen/ButtonState.h"
#include "screen/TextRenderingLib.h"
#include "support/ButtonSheet.h"
#include "support/CellUnder.h"
#include "support/DifferingPixels.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "support/TransitionPictures.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace objselbuttontest {

using platform::Color;
using platform::Picture;
using testsupport::Argb;
using testsupport::kSheetColours;
using testsupport::kWhite;

const Color kBackground{10, 20, 30};

class ObjSelButtonTest : public testsupport::GameFixture {
 protected:
  // A built button of 100 x 40 cells at (30, 50).
  ObjSelButton Built() {
    ObjSelButton b;
    b.OffBG = testsupport::ButtonSheet(100, 40);
    EXPECT_EQ(b.Construct(), "");
    b.Pos.Left = 30;
    b.Pos.Top = 50;
    return b;
  }
};

TEST_F(ObjSelButtonTest, ASheetIsCutIntoFourStateCellsWithTheirMasks) {
  for (int extra : {0, 1}) {  // 200 x 160 and 201 x 163 give the same cells
    ObjSelButton b;
    b.Ico.Left = 7;
    b.OffBG = testsupport::ButtonSheet(100, 40, extra, 3 * extra);
    ASSERT_EQ(b.Construct(), "") << extra;
    EXPECT_EQ(b.CellWidth(), 100);
    EXPECT_EQ(b.CellHeight(), 40);
    EXPECT_TRUE(b.OffBG.IsNull());  // the sheet let go, nothing saved under it yet
    const PictureEx* faces[] = {&b.qNorm, &b.qOver, &b.qPush, &b.qDisa};
    for (int row = 0; row < ButtonState::kCount; ++row) {
      const Picture& face = faces[row]->pAll;
      ASSERT_EQ(face.Width(), 100);
      ASSERT_EQ(face.Height(), 40);
      EXPECT_EQ(face.Pixel(10, 10), Argb(kSheetColours[size_t(row)])) << row;
      EXPECT_EQ(face.MaskAt(10, 10), 0) << row;
    }
    // The over cell's mask is white in its right half, and is kept as the hit mask.
    EXPECT_EQ(b.qOver.pAll.MaskAt(80, 10), 255);
    EXPECT_EQ(b.qNorm.pAll.MaskAt(80, 10), 0);
    EXPECT_EQ(b.qOver.pAch.Pixel(10, 10), Argb({0, 0, 0}));
    EXPECT_EQ(b.qOver.pAch.Pixel(80, 10), Argb(kWhite));
    EXPECT_TRUE(b.Ena && b.Vis);
    EXPECT_EQ(b.Status, ButtonState::Normal);
    EXPECT_EQ(b.Ico.Left, 0);
  }
}

TEST_F(ObjSelButtonTest, ASheetWithoutWholeCellsCannotBeBuilt) {
  for (Picture sheet :
       {Picture(), Picture::Create(1, 40, kWhite), Picture::Create(10, 3, kWhite)}) {
    ObjSelButton b;
    b.OffBG = sheet;
    EXPECT_EQ(b.Construct(), "画像メモリ確保失敗(Button.Init.TempMask)");
    EXPECT_FALSE(b.Ena || b.Vis);
  }
}

TEST_F(ObjSelButtonTest, TheHitTestFollowsTheOverMaskInsideTheCell) {
  ObjSelButton b = Built();
  struct Case { int x, y; bool hit; };
  const Case cases[] = {
      {30, 50, true},  {79, 89, true},   // corners of the opaque left half
      {80, 50, false},                   // the white half of the hit mask
      {29, 60, false}, {130, 60, false}, // left of it, and the column x = Left + w
      {40, 49, false}, {40, 90, false},  // above it, and the row y = Top + h
  };
  for (const Case& c : cases) EXPECT_EQ(b.WithinMask(c.x, c.y), c.hit) << c.x << "," << c.y;
  b.Ena = false;
  EXPECT_FALSE(b.WithinMask(40, 60));
}

TEST_F(ObjSelButtonTest, DrawingShowsTheCellOfTheStateOverTheSavedBackground) {
  struct Case {
    bool enabled;
    ButtonState::Code state;
    ButtonState::Code shown;  // the state it is drawn in and keeps
  };
  const Case cases[] = {
      {true, ButtonState::Hover, ButtonState::Hover},
      {true, ButtonState::Pressed, ButtonState::Pressed},
      {true, ButtonState::Disabled, ButtonState::Normal},
      {false, ButtonState::Hover, ButtonState::Disabled},
      {false, ButtonState::Normal, ButtonState::Disabled},
  };
  for (const Case& c : cases) {
    ObjSelButton b = Built();
    const Picture background = Picture::Create(300, 200, kBackground);
    b.SetBG(background);
    b.Ena = c.enabled;
    b.Status = ButtonState::Repaint;
    Picture screen = Picture::Create(300, 200, kWhite);
    b.Draw(c.state, screen);
    EXPECT_EQ(b.Status, c.shown) << c.state;
    EXPECT_EQ(screen.Pixel(35, 55), Argb(kSheetColours[size_t(c.shown)])) << c.state;
    // Where the cell's mask is white the background shows, and nothing is drawn outside.
    const Color face = kSheetColours[size_t(c.shown)];
    EXPECT_EQ(screen.Pixel(120, 55), Argb(c.shown == ButtonState::Hover ? kBackground : face));
    EXPECT_EQ(screen.Pixel(131, 55), Argb(kWhite));
    EXPECT_EQ(screen.Pixel(35, 91), Argb(kWhite));
  }
}

// A cell may be larger than the screen and lie partly off it, or be moved after its save: the
// button keeps no more than the screen's part of its cell, and each state paints exactly what
// the whole cell saved would.
TEST_F(ObjSelButtonTest, ALargeCellKeepsOnlyTheScreenUnderItAndPaintsAsTheWholeCellWould) {
  constexpr int kScreenW = 60;
  constexpr int kScreenH = 30;
  struct Case {
    int saveLeft, saveTop;
    bool saved;
    int left, top;  // where it is painted
  };
  const Case cases[] = {
      {0, 0, true, 0, 0},          // covering the screen from its corner
      {-50, -20, true, -50, -20},  // off to the top left
      {-10, 5, true, -10, 5},
      {20, 10, true, 20, 10},      // off to the bottom right
      {70, 0, true, 70, 0},        // wholly off
      {0, 0, false, -30, -10},     // painted before any save
      {-50, -20, true, 10, 5},     // moved after its save
      {10, 5, true, -20, -3},
  };
  struct Step {
    bool enabled;
    ButtonState::Code state;
    ButtonState::Code shown;
  };
  const Step steps[] = {
      {true, ButtonState::Hover, ButtonState::Hover},
      {true, ButtonState::Pressed, ButtonState::Pressed},
      {false, ButtonState::Hover, ButtonState::Disabled},
      {true, ButtonState::Normal, ButtonState::Normal},
  };
  const Picture background = testsupport::Screen(kScreenW, kScreenH, testsupport::OldPixel);
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.saveLeft) + "," + std::to_string(c.saveTop) +
                              " to " + std::to_string(c.left) + "," + std::to_string(c.top);
    ObjSelButton b = Built();  // 100 x 40 cells
    b.Pos.Left = c.saveLeft;
    b.Pos.Top = c.saveTop;
    testsupport::CellUnder under(b);
    if (c.saved) {
      b.SetBG(background);
      under.Save(background);
    }
    EXPECT_LE(b.OffBG.Width(), kScreenW) << where;
    EXPECT_LE(b.OffBG.Height(), kScreenH) << where;
    b.Pos.Left = c.left;
    b.Pos.Top = c.top;
    Picture screen = Picture::Create(kScreenW, kScreenH, Color{9, 9, 9});
    Picture expected = screen;
    for (const Step& s : steps) {
      b.Ena = s.enabled;
      b.Draw(s.state, screen);
      under.Paint(expected, s.shown);
      EXPECT_EQ(testsupport::DifferingPixels(screen, expected), 0) << where << " " << s.shown;
    }
  }
}

TEST_F(ObjSelButtonTest, DrawingTheStateAlreadyShownOrAHiddenButtonPaintsNothing) {
  ObjSelButton b = Built();
  Picture screen = Picture::Create(300, 200, kWhite);
  b.Draw(ButtonState::Normal, screen);  // the state it was built in
  EXPECT_EQ(screen.Pixel(35, 55), Argb(kWhite));
  b.Vis = false;
  b.Draw(ButtonState::Pressed, screen);
  EXPECT_EQ(b.Status, ButtonState::Pressed);
  EXPECT_EQ(screen.Pixel(35, 55), Argb(kWhite));
  b.Vis = true;
  b.Status = ButtonState::Repaint;  // forces the next paint
  b.Draw(ButtonState::Pressed, screen);
  EXPECT_EQ(screen.Pixel(35, 55), Argb(kSheetColours[ButtonState::Pressed]));
}

TEST_F(ObjSelButtonTest, TheIconIsDrawnAtItsOffsetFromTheCorner) {
  ObjSelButton b = Built();
  b.Ico.Img = Picture::Create(4, 4, Color{1, 2, 3});
  b.Ico.Left = 10;
  b.Ico.Top = 5;
  b.Status = ButtonState::Repaint;
  Picture screen = Picture::Create(300, 200, kWhite);
  b.Draw(ButtonState::Normal, screen);
  EXPECT_EQ(screen.Pixel(40, 55), Argb({1, 2, 3}));
  EXPECT_EQ(screen.Pixel(43, 58), Argb({1, 2, 3}));
  EXPECT_EQ(screen.Pixel(44, 59), Argb(kSheetColours[ButtonState::Normal]));
}

TEST_F(ObjSelButtonTest, TheLabelIsDrawnInsideTheCellInTheColoursOfTheState) {
  ASSERT_EQ(FontsLib::InitFontsLib(), "");
  const Color red{255, 0, 0};
  const auto count = [](const Picture& p, Color c) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) n += p.Pixel(x, y) == Argb(c);
    }
    return n;
  };
  for (bool enabled : {true, false}) {
    ObjSelButton b = Built();
    b.tCSS.fColor = red;
    b.tCSS.fStyle = 0;
    b.tSeq = TextRenderingLib::TSeqNew(b.tCSS, "IPAGothic");
    TextRenderingLib::TSeqApd(b.tSeq, b.tCSS, "■■");
    b.Ena = enabled;
    b.Status = ButtonState::Repaint;
    Picture screen = Picture::Create(300, 200, kWhite);
    b.Draw(ButtonState::Normal, screen);
    // Disabled labels are drawn in the disabled colour of the selection look.
    const Color ink = enabled ? red : ram.SCRN->SelDisabled;
    EXPECT_GT(count(screen, ink), 50) << enabled;
    EXPECT_EQ(count(screen.Copy(0, 0, 300, 50), ink), 0) << enabled;
    EXPECT_EQ(count(screen.Copy(0, 90, 300, 110), ink), 0) << enabled;
  }
  FontsLib::CloseFontsLib();
}

// The label is laid out in the cell by its style: along the line by the horizontal alignment
// inside the paddings, so a centred label keeps equal room on both sides, a left one starts
// at the left padding and a right one ends at the right padding.
TEST_F(ObjSelButtonTest, TheLabelSitsInTheCellAsItsStyleAlignsAndPadsIt) {
  ASSERT_EQ(FontsLib::InitFontsLib(), "");
  const Color red{255, 0, 0};
  struct Case {
    int32_t alignH, padLeft, padRight;
    int leftRoom, rightRoom;  // -1: the other side's room, within two pixels
  };
  // The label is two 24-pixel characters, 48 pixels, in a cell 100 pixels wide; the glyphs'
  // own side bearings (a few pixels) are within the tolerance.
  const Case cases[] = {
      {0, 0, 0, 26, -1}, {1, 0, 0, 0, 52}, {1, 12, 0, 12, 40}, {2, 0, 0, 52, 0}, {2, 0, 10, 42, 10}};
  for (const Case& c : cases) {
    ObjSelButton b = Built();
    b.tCSS.fColor = red;
    b.tCSS.fStyle = 0;
    b.tCSS.AlignH = c.alignH;
    b.tCSS.pLeft = c.padLeft;
    b.tCSS.pRight = c.padRight;
    b.tSeq = TextRenderingLib::TSeqNew(b.tCSS, "IPAGothic");
    TextRenderingLib::TSeqApd(b.tSeq, b.tCSS, "■■");
    b.Status = ButtonState::Repaint;
    Picture screen = Picture::Create(300, 200, kWhite);
    b.Draw(ButtonState::Normal, screen);
    int first = -1, last = -1;
    for (int x = 30; x < 130; ++x) {
      for (int y = 50; y < 90; ++y) {
        if (screen.Pixel(x, y) != Argb(red)) continue;
        if (first < 0) first = x;
        last = x;
      }
    }
    ASSERT_GE(first, 0) << c.alignH;
    const int leftRoom = first - 30, rightRoom = 129 - last;
    EXPECT_NEAR(leftRoom, c.leftRoom, 5) << "align " << c.alignH << " pad " << c.padLeft;
    EXPECT_NEAR(rightRoom, c.rightRoom < 0 ? leftRoom : c.rightRoom, 5)
        << "align " << c.alignH << " pad " << c.padRight;
  }
  FontsLib::CloseFontsLib();
}

TEST_F(ObjSelButtonTest, AMenuButtonBoundToTheBodyWindowShowsOnlyWithIt) {
  struct Case { bool vis, base, body, active; };
  const Case cases[] = {{true, false, false, true},  {false, false, true, false},
                        {true, true, true, true},    {true, true, false, false},
                        {false, true, true, false}};
  for (const Case& c : cases) {
    ObjSelButton b;
    b.Vis = c.vis;
    b.MnVisBase = c.base;
    screen.LT[0].Vis = c.body;
    EXPECT_EQ(b.MenBActive(), c.active) << c.vis << c.base << c.body;
  }
}

TEST_F(ObjSelButtonTest, ANewButtonTakesACopyOfTheDefaultStyle) {
  screen.CSS.fSize = 31;
  ObjSelButton b;
  EXPECT_EQ(b.tCSS.fSize, 31);
  screen.CSS.fSize = 12;
  EXPECT_EQ(b.tCSS.fSize, 31);
  EXPECT_EQ(b.ID, 0);
  EXPECT_FALSE(b.Ena || b.Vis || b.MnVisBase);
}

// A missing sheet is named as missing, as every other picture that cannot be opened is; a file
// that is there but holds no picture keeps the button's own text.
TEST_F(ObjSelButtonTest, LoadingASheetThatCannotBeOpenedNamesItAndTheFileError) {
  testsupport::TempDir root;
  root.Write("data/sheet.png", testsupport::ButtonSheetPng(10, 5));
  root.Write("data/notapicture.png", "text");
  ASSERT_EQ(files.Init(platform::FolderItem(root.Path())), "");
  ObjSelButton b;
  ASSERT_EQ(b.Load(0, "sheet.png"), "");
  EXPECT_EQ(b.OffBG.Width(), 20);
  EXPECT_EQ(b.OffBG.Height(), 20);
  struct Case { std::string file, error; };
  const Case cases[] = {
      {"nosuch.png", "画像 nosuch.png が開けません(2)"},
      {"nofolder/sheet.png", "画像 nofolder/sheet.png が開けません(2)"},
      {"notapicture.png", "画像メモリ確保失敗notapicture.png(Button.Load:0)"},
  };
  for (const Case& c : cases) {
    ObjSelButton failed;
    EXPECT_EQ(failed.Load(0, c.file), c.error);
    EXPECT_TRUE(failed.OffBG.IsNull()) << c.file;
  }
}

}  // namespace objselbuttontest
}  // namespace
