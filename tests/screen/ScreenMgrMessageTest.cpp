/*
 * Checks how the two text windows, the body in LT[0] and the name in LT[1], are laid out and
 * composed over the layer picture. Tests give a window its picture with Frame and its text with
 * Page, then MesCalcPos turns the sequences and the HeadMode and Indent settings in Globals::RAM
 * into indents and character positions. RefTxt puts layers, shown windows and, when asked, text
 * into Globals::MGW, which is read back pixel by pixel, while RefMes is judged by how it widens
 * RR. Text must be laid out before it is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "screen/ScreenMgr.h"
#include "platform/TextPainter.h"
#include "screen/TextRenderingLib.h"
#include "support/Colours.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace screenmgrmessagetest {

using platform::Color;
using testsupport::Argb;
using testsupport::kBlue;
using testsupport::kRed;

constexpr Color kGreen{0, 160, 0};

class ScreenMgrMessageTest : public testing::Test {
 protected:
  void SetUp() override {
    Globals::RAM = &ram;
    ASSERT_EQ(screen.Init(640, 480), "");
  }
  // RAM points at a member of the fixture, so it is cleared before that member is destroyed;
  // emptying MGW keeps one test's pixels from the next.
  void TearDown() override {
    Globals::RAM = nullptr;
    Globals::MGW = {};
  }

  // Gives a window a drawn opaque frame of the colour at the place.
  static void Frame(ObjTxtLayer& w, const std::string& source, Color fill, int left, int top) {
    // "f:600,150" stands for a frame 600 wide and 150 high, and mNew builds it from the source and
    // colour, so both are set first. A failed ASSERT_EQ leaves only this helper, and the calling
    // test runs on.
    w.EzBGFile = source;
    w.EzBGColor = fill;
    ASSERT_EQ(w.mNew(), "");
    w.Left = left;
    w.Top = top;
  }

  // Text is appended, so a window used for a second page needs mCLS first.
  static void Page(ObjTxtLayer& w, std::string_view text) {
    TextRenderingLib::TSeqApd(w.Seq, w.CSS, text);
    w.Ena = true;
  }

  MemoryMgr ram;
  ScreenMgr screen;
  // References into screen, declared after it because members are initialised in order of
  // declaration.
  ObjTxtLayer& body = screen.LT[0];
  ObjTxtLayer& name = screen.LT[1];
};

// Body cell: size 24 + spacing 2 = 26; line height 36; a three-character name.
TEST_F(ScreenMgrMessageTest, TheNamePlacementSetsTheIndents) {
  struct Case {
    bool nameFrame; int32_t headMode; bool indent; bool named;
    int32_t bodyX0, bodyX, bodyY, nameX0;
  };
  // Without a frame of its own the name shares the body's box: in modes 0 and 2 it takes 3 * 26 =
  // 78 off the first line, and Indent makes bodyX 78 + 26 = 104. In mode 1 it has its own line,
  // which moves the body down by 36 and sets the name in by 26 whether Indent is on or not. A
  // framed name leaves only Indent to count.
  const Case cases[] = {
      {false, 0, true, true, 78, 104, 0, 0},
      {false, 2, false, true, 78, 0, 0, 0},
      {false, 1, true, true, 0, 26, 36, 26},
      {false, 1, false, true, 0, 0, 36, 26},
      {true, 0, true, true, 0, 26, 0, 0},
      {true, 1, false, true, 0, 0, 0, 0},
      {false, 0, true, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Never initialised with Init, as the layout alone needs no screen pictures.
    ScreenMgr fresh;
    ObjTxtLayer& b = fresh.LT[0];
    ObjTxtLayer& n = fresh.LT[1];
    b.CSS.fSize = 24;
    b.CSS.fSpacing = 2;
    b.CSS.lHeight = 36;
    Frame(b, "f:600,150", kGreen, 20, 300);
    if (c.nameFrame) Frame(n, "f:200,40", kGreen, 20, 250);
    ram.TEXT->HeadMode = c.headMode;
    ram.TEXT->Indent = c.indent;
    Page(n, "アンナ");
    // Has to follow Page, which switches the window on. A name switched off keeps its text but
    // takes no room.
    n.Ena = c.named;
    Page(b, "こんにちは");
    b.Seq.IndentX0 = b.Seq.IndentX = b.Seq.IndentY = 999;  // a previous page's
    fresh.MesCalcPos();
    SCOPED_TRACE(testing::Message() << c.nameFrame << " " << c.headMode << " " << c.indent << " " << c.named);
    EXPECT_EQ(b.Seq.IndentX0, c.bodyX0);
    EXPECT_EQ(b.Seq.IndentX, c.bodyX);
    EXPECT_EQ(b.Seq.IndentY, c.bodyY);
    EXPECT_EQ(n.Seq.IndentX0, c.nameX0);
    // The body's first character stands where its first line starts.
    EXPECT_EQ(b.Seq.Char[0].DrawX, c.bodyX0);
  }
}

TEST_F(ScreenMgrMessageTest, AFramelessNameIsLaidOutInTheBodyWindowsBox) {
  Frame(body, "f:600,150", kGreen, 20, 300);
  ram.TEXT->HeadMode = 1;
  body.CSS.lHeight = 40;
  name.CSS.lHeight = 7;  // not the style used
  Page(name, "アン");
  Page(body, "やあ");
  screen.MesCalcPos();
  EXPECT_EQ(name.Seq.Char[1].DrawX - name.Seq.Char[0].DrawX, body.CSS.fSize + body.CSS.fSpacing);
  EXPECT_EQ(name.Seq.LineWidth, 600);  // the body window's box, no paddings
  EXPECT_EQ(body.Seq.LineWidth, 600);
}

TEST_F(ScreenMgrMessageTest, TheDirtyRectangleGrowsOverTheShownWindows) {
  Frame(body, "f:600,150", kGreen, 20, 300);
  body.Vis = true;
  screen.RR.Set(100, 100, 50, 50);
  screen.RefMes(Globals::MGW);
  // Left 20 and bottom 300 + 150 = 450 come from the window, top 100 from the old rectangle, right
  // 20 + 600 = 620.
  EXPECT_EQ(screen.RR, (RECT{20, 100, 600, 350}));

  Frame(body, "f:660,120", kGreen, -10, 400);
  body.Vis = true;
  screen.RR.Set(0, 0, 0, 0);
  screen.RefMes(Globals::MGW);
  // The empty rectangle still counts with its corner (0, 0), so the top stays 0 instead of 400;
  // the window's -10 to 650 and its bottom at 520 are cut to the screen.
  EXPECT_EQ(screen.RR, (RECT{0, 0, 640, 480}));

  Frame(name, "f:100,30", kRed, 500, 10);
  name.Vis = true;
  Frame(body, "f:100,100", kGreen, 30, 40);
  body.Vis = true;
  screen.RR.Set(50, 50, 10, 10);
  screen.RefMes(Globals::MGW);
  // The name window gives top 10 and right 600, the body window left 30 and bottom 140.
  EXPECT_EQ(screen.RR, (RECT{30, 10, 570, 130}));

  body.Vis = false;  // a hidden body window hides the name window's frame too
  screen.RR.Set(1, 2, 3, 4);
  screen.RefMes(Globals::MGW);
  EXPECT_EQ(screen.RR, (RECT{1, 2, 3, 4}));
}

TEST_F(ScreenMgrMessageTest, TheScreenIsTheLayersWithTheShownWindowsOverThem) {
  screen.GWLays.FillRect(0, 0, 640, 480, kBlue);
  Frame(body, "f:100,50", kGreen, 10, 20);
  Frame(name, "f:40,10", kRed, 300, 5);
  body.Ico.Img = platform::Picture::Create(4, 4, kRed);
  body.Ico.Left = 2;
  body.Ico.Top = 3;
  // The name window's own Vis is not enough: with the body hidden, both probes must show the
  // layers.
  name.Vis = true;
  body.Vis = false;
  screen.RefTxt(Globals::MGW, true);
  EXPECT_EQ(Globals::MGW.Pixel(50, 40), Argb(kBlue));
  EXPECT_EQ(Globals::MGW.Pixel(310, 8), Argb(kBlue));

  body.Vis = true;
  screen.RefTxt(Globals::MGW, true);
  EXPECT_EQ(Globals::MGW.Pixel(50, 40), Argb(kGreen));
  EXPECT_EQ(Globals::MGW.Pixel(310, 8), Argb(kRed));
  // The icon's place is relative to the window: 10 + 2 and 20 + 3.
  EXPECT_EQ(Globals::MGW.Pixel(12, 23), Argb(kRed));  // the icon over the frame
  EXPECT_EQ(Globals::MGW.Pixel(9, 20), Argb(kBlue));
}

TEST_F(ScreenMgrMessageTest, TextIsDrawnOnlyWhenAskedForAndShown) {
  Frame(body, "f:300,100", kGreen, 10, 20);
  body.Vis = true;
  body.CSS.fColor = {255, 255, 255};
  body.Seq.TmpColor = body.CSS.fColor;
  Page(body, "■■■■");
  screen.MesCalcPos();
  body.TxtPtr = 3;
  body.VisTxt = true;
  screen.RefTxt(Globals::MGW, false);
  // A copy, because the next RefTxt draws into the same picture; against it only text pixels count
  // as changed.
  const platform::Picture withoutText = Globals::MGW.Copy(0, 0, 640, 480);
  screen.RefTxt(Globals::MGW, true);
  int changed = 0;
  for (int y = 20; y < 120; ++y) {
    for (int x = 10; x < 310; ++x) changed += Globals::MGW.Pixel(x, y) != withoutText.Pixel(x, y);
  }
  EXPECT_GT(changed, 50);
  // VisTxt off wins over the request for text.
  body.VisTxt = false;
  screen.RefTxt(Globals::MGW, true);
  for (int y = 20; y < 120; ++y) {
    for (int x = 10; x < 310; ++x) ASSERT_EQ(Globals::MGW.Pixel(x, y), withoutText.Pixel(x, y));
  }
}

// A page far longer than its window: the lines that fit are drawn and nothing beyond the
// frame, whether the whole screen is composed or the page typed character by character; the
// click-wait cursor stands inside the window on no text.
TEST_F(ScreenMgrMessageTest, APageLongerThanItsWindowStaysInsideItAndLeavesTheCursorFree) {
  const struct {
    const char* name;
    int32_t dir;
    std::string frame;
    RECT window;
  } cases[] = {
      {"horizontal", 0, "f:200,80", {40, 300, 200, 80}},
      {"vertical", 1, "f:80,200", {500, 20, 80, 200}},
  };
  ASSERT_EQ(screen.Cur.Construct(16), "");
  std::string text;
  for (int i = 0; i < 60; ++i) text += "■";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the vertical case would add its text to the horizontal page.
    body.mCLS();
    Frame(body, c.frame, kGreen, c.window.Left, c.window.Top);
    body.Vis = true;
    body.CSS.Dir = c.dir;
    body.CSS.fColor = {255, 255, 255};
    body.Seq.TmpColor = body.CSS.fColor;
    Page(body, text);
    screen.MesCalcPos();
    body.TxtPtr = TextRenderingLib::TSeqGetLen(&body.Seq);
    body.VisTxt = true;
    screen.RefTxt(Globals::MGW, false);
    const platform::Picture withoutText = Globals::MGW.Copy(0, 0, 640, 480);
    platform::Picture typed = withoutText.Copy(0, 0, 640, 480);
    platform::TextPainter g(typed);
    // Each character is drawn alone over the ones before, as typing does, so this path is checked
    // apart from RefTxt.
    for (int32_t i = 0; i <= body.TxtPtr; ++i) body.TxtDraw(g, i, i);
    screen.RefTxt(Globals::MGW, true);
    screen.CurSetPos(Globals::MGW);
    RECT cursor;
    cursor.Set(screen.Cur.Left, screen.Cur.Top, screen.Cur.FrameWidth(), screen.Cur.FrameHeight());
    RECT pixel;
    int inside = 0, outside = 0, underCursor = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // A one-pixel rectangle turns Meets into a test of whether the point lies inside.
        pixel.Set(x, y, 1, 1);
        const bool drawn = Globals::MGW.Pixel(x, y) != withoutText.Pixel(x, y);
        (pixel.Meets(c.window) ? inside : outside) += drawn;
        // Typed pixels join the same count; one astray in both pictures counts twice, which does
        // not matter where zero is expected.
        outside += !pixel.Meets(c.window) && typed.Pixel(x, y) != withoutText.Pixel(x, y);
        underCursor += drawn && pixel.Meets(cursor);
      }
    }
    EXPECT_GT(inside, 500) << "the lines that fit are drawn";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(underCursor, 0);
    EXPECT_GE(cursor.Left, c.window.Left);
    EXPECT_GE(cursor.Top, c.window.Top);
    EXPECT_LE(cursor.Left + cursor.Width, c.window.Left + c.window.Width);
    EXPECT_LE(cursor.Top + cursor.Height, c.window.Top + c.window.Height);
  }
}

}  // namespace screenmgrmessagetest
}  // namespace
