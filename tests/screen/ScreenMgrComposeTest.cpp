// The finished screen composed again only where the layers changed: whatever happened since
// the last composition, the window picture ends up as a composition of everything would
// leave it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/Globals.h"
#include "platform/Picture.h"
#include "screen/ComposedScreen.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "support/ScreenGame.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace screenmgrcomposetest {

using platform::Color;
using platform::Picture;

// A w by h picture whose every pixel differs from its neighbours, so that a part drawn from
// the wrong place shows.
Picture Varied(int w, int h, uint32_t seed) {
  Picture p = Picture::Create(w, h, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      p.SetPixel(x, y, 0xFF000000u | ((uint32_t(x * 7 + y * 13) * seed) & 0xFFFFFFu));
    }
  }
  return p;
}

// The first pixel where two pictures differ, "" when they are the same.
std::string FirstDifference(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

class ScreenMgrComposeTest : public testsupport::ScreenGame {
 protected:
  void SetUp() override {
    ScreenGame::SetUp();
    Scene();
  }

  // Layers under a moving picture and both windows with a page, composed whole.
  void Scene() {
    ASSERT_EQ(screen.Init(kScreenW, kScreenH), "");
    screen.Lay[0].Img.Clear();
    ASSERT_EQ(screen.Lay[0].Img.AddImg(Varied(kScreenW, kScreenH, 40503u), "", false), "");
    ASSERT_EQ(screen.Lay[1].Img.AddImg(Varied(30, 30, 2654435761u), "", false), "");
    Move(100, 20);
    // A half-transparent body window with a page of text, and a framed name window.
    Window(body, "f:300,80", 10, 150);
    body.EzBGTrans = PictureLib::GrayCol(128);
    ASSERT_EQ(body.mNew(), "");
    body.Vis = true;
    Window(name, "f:80,30", 10, 115);
    name.Vis = true;
    NewPage("吾輩は猫である。名前はまだ無い。The quick brown fox.", "ミナ");
    ComposeAll();
  }

  void Window(ObjTxtLayer& w, const std::string& frame, int32_t left, int32_t top) {
    w.EzBGFile = frame;
    w.EzBGColor = {20, 20, 60};
    w.EzBorderWidth = 2;
    w.EzBorderColor = {200, 200, 0};
    ASSERT_EQ(w.mNew(), "");
    w.Left = left;
    w.Top = top;
  }

  // A new page in both windows, laid out and shown whole, as the presentation shows it.
  void NewPage(std::string_view text, std::string_view speaker) {
    for (ObjTxtLayer* w : {&body, &name}) w->mCLS();
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, text);
    TextRenderingLib::TSeqApd(name.Seq, name.CSS, speaker);
    body.Ena = name.Ena = true;
    screen.MesCalcPos();
    body.TxtPtr = TextRenderingLib::TSeqGetLen(&body.Seq);
    body.VisTxt = name.VisTxt = true;
  }

  // Layer 1 to (x, y), its old and new places composed again, as a tick composes them.
  void Move(int32_t x, int32_t y) {
    ObjLayer& layer = screen.Lay[1];
    const int32_t left = std::min(layer.Pos.Left, x);
    const int32_t top = std::min(layer.Pos.Top, y);
    const int32_t right = std::max(layer.Pos.Left, x) + 30;
    const int32_t bottom = std::max(layer.Pos.Top, y) + 30;
    layer.Pos.Left = x;
    layer.Pos.Top = y;
    screen.RefLay(std::max(left, 0), std::max(top, 0), right - std::max(left, 0),
                  bottom - std::max(top, 0));
  }

  // The click-wait cursor's first frame over the window picture at (x, y), as the wait for a
  // click shows it; it must make a difference there.
  void ShowCursorAt(int32_t x, int32_t y) {
    screen.Cur.Left = x;
    screen.Cur.Top = y;
    screen.Cur.SetBG(Globals::MGW);
    const Picture under = Globals::MGW.Copy(x, y, 16, 16);
    screen.CurDrawOver(0, Globals::MGW);
    EXPECT_NE(FirstDifference(under, Globals::MGW.Copy(x, y, 16, 16)), "");
  }

  void ComposeAll() {
    screen.RefLay(0, 0, kScreenW, kScreenH);
    screen.RefTxt(Globals::MGW, true);
  }

  // What a composition of everything gives now, in a picture of its own.
  Picture Whole(bool withText = true) {
    Picture whole = Picture::Create(kScreenW, kScreenH, {0, 0, 0});
    screen.RefTxt(whole, withText);
    return whole;
  }

  ObjTxtLayer& body = screen.LT[0];
  ObjTxtLayer& name = screen.LT[1];
};

TEST_F(ScreenMgrComposeTest, EveryStepComposesWhatAWholeCompositionWould) {
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"a small change, then a new page",
       [this] {
         Move(104, 22);
         screen.RefTxt(Globals::MGW, true);
         NewPage("どこで生れたかとんと見当がつかぬ。", "ユイ");
       }},
      {"a change under the text, crossing its characters",
       [this] { Move(40, 160); }},
      {"a change across the name window's edge",
       [this] { Move(70, 100); }},
      {"two changes before one composition",
       [this] {
         Move(150, 60);
         Move(200, 170);
       }},
      {"a character revealed into the window picture, then a change",
       [this] {
         body.TxtPtr = 3;
         ComposeAll();
         platform::TextPainter g(Globals::MGW);
         body.TxtPtr = 4;
         body.TxtDraw(g, 4, 4);
         Move(200, 30);
       }},
      {"the window picture drawn over elsewhere, then a change",
       [this] {
         Globals::MGW.FillRect(250, 200, 16, 16, Color{255, 0, 255});
         Move(100, 24);
       }},
      {"the layer picture drawn over elsewhere, then a change",
       [this] {
         screen.GWLays.FillRect(0, 0, 16, 16, Color{255, 0, 255});
         Move(100, 24);
       }},
      {"the click-wait cursor drawn over the page, then a change",
       [this] {
         ASSERT_EQ(screen.Cur.Construct(16), "");
         ShowCursorAt(280, 200);
         Move(100, 24);
       }},
      {"the cursor drawn, the picture drawn over elsewhere, then a change",
       [this] {
         ASSERT_EQ(screen.Cur.Construct(16), "");
         Globals::MGW.FillRect(250, 10, 16, 16, Color{255, 0, 255});
         ShowCursorAt(280, 200);
         Move(100, 24);
       }},
      {"the name window moved",
       [this] {
         name.Left = 200;
         Move(100, 24);
       }},
      {"the body window's frame made again in another colour",
       [this] {
         body.EzBGColor = {90, 0, 0};
         ASSERT_EQ(body.mNew(), "");
         body.Vis = true;
         NewPage("赤い窓", "");
         Move(100, 24);
       }},
      {"the body window hidden",
       [this] {
         body.Vis = false;
         Move(100, 24);
       }},
      {"nothing changed at all", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene();
    c.step();
    screen.RefTxt(Globals::MGW, true);
    const Picture composed = Globals::MGW.Copy(0, 0, kScreenW, kScreenH);
    EXPECT_EQ(FirstDifference(composed, Whole()), "");
  }
}

TEST_F(ScreenMgrComposeTest, TheSceneHasTextAndWindowsToGetWrong) {
  // Without this the comparisons above could hold for a screen with nothing over the layers.
  const Picture withText = Whole(true);
  EXPECT_NE(FirstDifference(withText, Whole(false)), "");
  body.Vis = false;
  EXPECT_NE(FirstDifference(withText, Whole(true)), "");
}

TEST_F(ScreenMgrComposeTest, TheChangedAreaAndTheWindowsAreShown) {
  Move(100, 24);
  screen.RefTxt(Globals::MGW, true);
  // The layer's old and new places (100, 20) to (130, 54), widened over both windows.
  EXPECT_EQ(screen.RR.Left, 10);
  EXPECT_EQ(screen.RR.Top, 20);
  EXPECT_EQ(screen.RR.Width, 300);
  EXPECT_EQ(screen.RR.Height, 210);
}

class ComposedScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    target = Picture::Create(64, 48, {0, 0, 0});
    layers = Picture::Create(64, 48, {0, 0, 0});
    look = {};
    memory = {};
    look.Body.Left = 10;
    look.Body.Chars.resize(2);
    memory.Composed(target, layers, look);
  }
  std::vector<RECT> Areas() const { return memory.AreasToDraw(target, layers, look); }
  static RECT R(int32_t l, int32_t t, int32_t w, int32_t h) {
    RECT r;
    r.Set(l, t, w, h);
    return r;
  }
  static std::vector<RECT> Rs(std::initializer_list<RECT> list) { return list; }
  const std::vector<RECT> whole = Rs({R(0, 0, 64, 48)});

  Picture target;
  Picture layers;
  ComposedScreen::Look look;
  ComposedScreen memory;
};

TEST_F(ComposedScreenTest, OnlyTheChangedAreasAreDrawnAgain) {
  EXPECT_EQ(Areas(), Rs({}));
  memory.LayersChanging(layers);
  layers.FillRect(5, 6, 7, 8, {1, 2, 3});
  memory.LayersChanged(layers, 5, 6, 7, 8);
  EXPECT_EQ(Areas(), Rs({R(5, 6, 7, 8)}));
  memory.LayersChanging(layers);
  memory.LayersChanged(layers, 50, 40, 30, 30);  // cut at the screen's edge
  memory.LayersChanged(layers, 70, 0, 5, 5);     // wholly outside
  EXPECT_EQ(Areas(), Rs({R(5, 6, 7, 8), R(50, 40, 14, 8)}));
  memory.Composed(target, layers, look);
  EXPECT_EQ(Areas(), Rs({}));
}

TEST_F(ComposedScreenTest, BeyondAFewAreasTheyBecomeOne) {
  for (int32_t i = 0; i < 5; ++i) memory.LayersChanged(layers, 10 * i, i, 2, 2);
  EXPECT_EQ(Areas(), Rs({R(0, 0, 42, 6)}));
}

TEST_F(ComposedScreenTest, ADrawingOverTheLastCompositionAddsItsArea) {
  Picture::ContentKey before = target.Key();
  target.FillRect(40, 30, 4, 4, {9, 9, 9});
  memory.DrawnOver(target, before, 40, 30, 4, 4);
  EXPECT_EQ(Areas(), Rs({R(40, 30, 4, 4)}));
  memory.LayersChanging(layers);
  memory.LayersChanged(layers, 2, 3, 4, 5);
  EXPECT_EQ(Areas(), Rs({R(40, 30, 4, 4), R(2, 3, 4, 5)}));
  // A drawing over a picture that no longer held the composition does not make it hold it.
  target.SetPixel(0, 0, 0xFF010101u);
  before = target.Key();
  target.FillRect(40, 30, 4, 4, {8, 8, 8});
  memory.DrawnOver(target, before, 40, 30, 4, 4);
  EXPECT_EQ(Areas(), whole);
}

TEST_F(ComposedScreenTest, AnythingElseChangedDrawsEverything) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the target drawn over", [this] { target.SetPixel(0, 0, 0xFF010101u); }},
      {"the target's mask changed",
       [this] { target.SetMask(Picture::Create(64, 48, {9, 9, 9})); }},
      {"another target", [this] { target = Picture::Create(64, 48, {}); }},
      {"the layers drawn over outside a composition of layers",
       [this] {
         layers.FillRect(0, 0, 1, 1, {7, 7, 7});
         memory.LayersChanging(layers);
         memory.LayersChanged(layers, 30, 30, 2, 2);
       }},
      {"the layers drawn over after their composition",
       [this] {
         memory.LayersChanging(layers);
         memory.LayersChanged(layers, 30, 30, 2, 2);
         layers.FillRect(0, 0, 1, 1, {7, 7, 7});
       }},
      {"a window moved", [this] { look.Body.Left = 11; }},
      {"a character changed", [this] { look.Body.Chars[1].Text = "x"; }},
      {"one more character revealed", [this] { look.Body.TxtPtr = 1; }},
      {"asked with the text", [this] { look.WithText = true; }},
      {"forgotten", [this] { memory.Forget(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.change();
    EXPECT_EQ(Areas(), whole);
  }
}

TEST(PictureKey, EveryChangeOfPixelsOrMaskGivesANewKey) {
  struct Case {
    const char* what;
    std::function<void(Picture&)> change;
  };
  const Picture other = Picture::Create(4, 4, {1, 2, 3});
  const Case cases[] = {
      {"a pixel", [](Picture& p) { p.SetPixel(1, 1, 0xFF000000u); }},
      {"a fill", [](Picture& p) { p.FillRect(0, 0, 2, 2, {5, 5, 5}); }},
      {"a copied block", [&other](Picture& p) { p.Put(other, 0, 0, 2, 2, 0, 0); }},
      {"a drawn block", [&other](Picture& p) { p.Draw(other, 0, 0, 2, 2, 0, 0); }},
      {"a mask", [&other](Picture& p) { p.SetMask(other); }},
      {"an oval", [](Picture& p) { p.FillOval(0, 0, 4, 4, {5, 5, 5}); }},
      {"text", [](Picture& p) {
         platform::TextPainter g(p);
         g.TextSize = 8;
         g.DrawString("A", 0, 7);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture p = Picture::Create(8, 8, {200, 200, 200});
    const Picture copy = p;
    const Picture::ContentKey before = p.Key();
    EXPECT_EQ(copy.Key(), before);  // a copy holds the same
    c.change(p);
    EXPECT_FALSE(p.Key() == before);
    EXPECT_EQ(copy.Key(), before);  // and keeps it
  }
  EXPECT_FALSE(Picture::Create(8, 8, {}).Key() == Picture::Create(8, 8, {}).Key());
}

}  // namespace screenmgrcomposetest
}  // namespace
