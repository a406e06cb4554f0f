// The compositor's layer ranges, lip sync, composition and flattening.
#include "screen/ScreenMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/FontsLib.h"
#include "screen/TextRenderingLib.h"
#include "support/ScreenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace screenmgrtest {

using namespace testsupport;

// The LsMain tests put all layers into a known odd state, run one operation and compare the layers
// it changed, written as runs of indices such as "0-0,10-12".
class ScreenMgrTest : public ScreenFixture {
 protected:
  // Marks every layer so that a test can tell which ones an operation touched.
  void MarkAll() {
    // Each value is the opposite of what clearing leaves (visible, scale 1, masked), so an
    // untouched layer can't be mistaken for a cleared one.
    for (ObjLayer& layer : screen.Lay) {
      layer.pVis = false;
      layer.Scale = 0.5;
      layer.pTrs = false;
    }
  }
  // The layers that an operation reset (their scale back to 1), or that are visible.
  std::string Touched(bool byVisibility) const {
    // Modes 3 and 4 are judged by visibility; modes 1 and 2 by the scale, which both put back to
    // 1.
    if (byVisibility) return Runs([](const ObjLayer& layer) { return layer.pVis; });
    return Runs([](const ObjLayer& layer) { return layer.Scale == 1.0; });
  }
};

TEST_F(ScreenMgrTest, LayerRanges) {
  struct Case {
    int32_t mode, from, to;
    std::string touched;
  };
  // An end of -1 means the last layer, 255. Any other end before the start leaves just the start
  // (5 to 3 gives 5-5), and both ends are clamped to 0-255, so 300 to 400 gives 255-255. Mode 5
  // resets no layer.
  const Case cases[] = {
      {1, 3, 7, "3-7"},       {1, 3, 2, "3-3"},     {1, 3, -1, "3-255"},
      {1, 300, 400, "255-255"}, {1, 5, 3, "5-5"},   {2, -7, 2, "0-2"},
      {2, 0, -1, "0-255"},    {2, 250, 256, "250-255"}, {5, 0, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.from) + " " +
                 std::to_string(c.to));
    // Marked afresh for each case, since a reset from the case before would otherwise count as
    // this one's.
    MarkAll();
    screen.LsMain(c.mode, c.from, c.to);
    EXPECT_EQ(Touched(false), c.touched);
  }
}

TEST_F(ScreenMgrTest, ClearingResetsAndEmptyingKeepsThePlace) {
  MarkAll();
  screen.Lay[4].Pos.SetLeft(0, 9);
  screen.Lay[5].Pos.SetLeft(0, 9);
  // Mode 1 resets the place, visibility and masking. Mode 2 on layer 5 puts the scale back but
  // leaves those three as they were.
  screen.LsMain(1, 4, 4);
  screen.LsMain(2, 5, 5);
  EXPECT_EQ(screen.Lay[4].Pos.Left, 0);
  EXPECT_TRUE(screen.Lay[4].pVis);
  EXPECT_TRUE(screen.Lay[4].pTrs);
  EXPECT_EQ(screen.Lay[5].Pos.Left, 9);
  EXPECT_FALSE(screen.Lay[5].pVis);
  EXPECT_FALSE(screen.Lay[5].pTrs);
}

TEST_F(ScreenMgrTest, HidingAndShowingLeaveTheBackgroundVisible) {
  struct Case {
    int32_t mode, from, to;
    std::string visible;
  };
  // Layer 0 ends up visible in each case. Mode 4 shows it even when the range is 10 to 12 and it
  // was hidden before.
  const Case cases[] = {
      {3, 0, 255, "0-0"},
      {3, 0, -1, "0-0"},
      {4, 10, 12, "0-0,10-12"},
      {4, 0, 0, "0-0"},
  };
  for (const Case& c : cases) {
    MarkAll();
    // MarkAll has hidden all layers, so hiding needs them shown first or it would have nothing to
    // do.
    if (c.mode == 3) {
      for (ObjLayer& layer : screen.Lay) layer.pVis = true;
    }
    screen.LsMain(c.mode, c.from, c.to);
    EXPECT_EQ(Touched(true), c.visible) << c.mode << " " << c.from;
  }
}

TEST_F(ScreenMgrTest, LipSyncOfAllLayersLeavesTheBackgroundAlone) {
  for (ObjLayer& layer : screen.Lay) layer.An.VoiceSync = true;
  // Here -1 means the layers from 1 up, both for starting and for stopping. The background takes
  // part when it is named by its own index 0, and a later stop with -1 leaves it running.
  screen.LsLipSync(-1, true);
  EXPECT_FALSE(screen.Lay[0].An.EnaVoice);
  EXPECT_TRUE(screen.Lay[1].An.EnaVoice);
  EXPECT_TRUE(screen.Lay[255].An.EnaVoice);
  EXPECT_EQ(screen.Lay[255].An.Steps, 1);
  screen.LsLipSync(0, true);
  EXPECT_TRUE(screen.Lay[0].An.EnaVoice);
  screen.LsLipSync(-1, false);
  EXPECT_TRUE(screen.Lay[0].An.EnaVoice);
  EXPECT_FALSE(screen.Lay[7].An.EnaVoice);
}

TEST_F(ScreenMgrTest, InitComposesTheBlackScreen) {
  EXPECT_EQ(Globals::MGW.Width(), kWidth);
  EXPECT_EQ(Globals::MGW.Pixel(kWidth - 1, kHeight - 1), Argb(kBlack));
  EXPECT_EQ(screen.GWDraw.Height(), kHeight);
  EXPECT_EQ(screen.RR, (RECT{0, 0, kWidth, kHeight}));
  // A width of zero fails with the same message as a picture that can't be made.
  EXPECT_EQ(screen.Init(0, 5), "画像メモリ確保失敗(ScreenManager.Init:GWorld)");
}

// A size past the largest screen is refused as a window picture that cannot be made, before
// any picture of it is allocated: the screen in use keeps its layer pictures. Sizes at the
// bound's edges are made.
TEST_F(ScreenMgrTest, ASizePastTheLargestScreenIsRefusedBeforeAnyPictureIsMade) {
  // Both the sides and the area are bounded: 8193 is one past the longest side, while 7681 x 4320
  // has sides that fit but 33,181,920 pixels, which is too many. The product of 60000 x 60000
  // doesn't fit in 32 bits.
  const std::pair<int32_t, int32_t> refused[] = {
      {16000, 16000}, {60000, 60000}, {1, 2000000000}, {8193, 1}, {1, 8193}, {7681, 4320}};
  for (const auto& [w, h] : refused) {
    EXPECT_EQ(screen.Init(w, h), "画像メモリ確保失敗(ScreenManager.Init:GWorld)") << w << "x" << h;
    EXPECT_TRUE(Globals::MGW.IsNull());
    EXPECT_EQ(screen.GWLays.Width(), kWidth);  // not made again, nor let go
  }
  // These follow the refusals directly, so Init must also recover from a null window picture.
  for (const auto& [w, h] : {std::pair{8192, 16}, std::pair{16, 8192}}) {
    EXPECT_EQ(screen.Init(w, h), "") << w << "x" << h;
    EXPECT_EQ(Globals::MGW.Width(), w);
    EXPECT_EQ(screen.GWDraw.Height(), h);
  }
}

// Sizing the screen again, as a second size instruction does, puts both windows back to a
// hidden window at the corner with an empty page; their frames stay for the next page.
TEST_F(ScreenMgrTest, SizingAgainHidesBothWindowsAtTheCorner) {
  for (ObjTxtLayer& window : screen.LT) {
    window.EzBGFile = "f:8,6";
    window.EzBGColor = kRed;
    ASSERT_EQ(window.mNew(), "");
    // Placed after mNew, the 8 pixel wide window starts at (5, 4), so screen pixel (6, 5) lies one
    // pixel inside its corner.
    window.Left = 5;
    window.Top = 4;
    window.Vis = true;
    TextRenderingLib::TSeqApd(window.Seq, window.CSS, "字");
    window.Ena = true;
    window.VisTxt = true;
  }
  screen.RefTxt(Globals::MGW, true);
  ASSERT_EQ(Globals::MGW.Pixel(6, 5), Argb(kRed)) << "the placed window shows before";

  ASSERT_EQ(screen.Init(kWidth, kHeight), "");
  for (const ObjTxtLayer& window : screen.LT) {
    EXPECT_FALSE(window.Vis);
    EXPECT_EQ(window.Left, 0);
    EXPECT_EQ(window.Top, 0);
    EXPECT_EQ(window.Width(), 8) << "the frame stays";
    EXPECT_TRUE(window.Seq.Char.empty());
    EXPECT_FALSE(window.Ena);
    EXPECT_FALSE(window.VisTxt);
  }
  screen.RefTxt(Globals::MGW, true);
  // The first point is where the windows stood; the second would be covered by a window still
  // shown at the corner.
  for (const auto& [x, y] : {std::pair{6, 5}, std::pair{1, 1}}) {
    EXPECT_EQ(Globals::MGW.Pixel(x, y), Argb(kBlack)) << x << "," << y;
  }
}

TEST_F(ScreenMgrTest, ComposingClipsEachLayerToTheRectangle) {
  Picture("stripes.ppm", Ppm(8, 4, [](int x, int) { return x < 4 ? kRed : kGreen; }));
  ObjLayer& layer = screen.Lay[3];
  // With masking on, the right half of the picture would be taken as the mask and the green stripe
  // would not be drawn.
  layer.pTrs = false;
  ASSERT_EQ(layer.mLoad(0, "stripes.ppm"), "");
  layer.Pos.SetLeft(0, -3);  // starts left of the screen: drawn from 3 pixels into the frame
  layer.Pos.SetTop(0, 2);
  screen.RefLay(0, 0, kWidth, kHeight);
  // Screen column 0 shows picture column 3, the last red one; column 1 shows column 4, the first
  // green; column 4 shows column 7, the last. The four rows land on 2 to 5.
  EXPECT_EQ(screen.GWLays.Pixel(0, 2), Argb(kRed));
  EXPECT_EQ(screen.GWLays.Pixel(1, 2), Argb(kGreen));
  EXPECT_EQ(screen.GWLays.Pixel(4, 5), Argb(kGreen));
  EXPECT_EQ(screen.GWLays.Pixel(5, 5), Argb(kBlack));
  EXPECT_EQ(screen.GWLays.Pixel(0, 6), Argb(kBlack));

  // A smaller rectangle: nothing outside it changes, and it becomes the changed area.
  layer.Pos.SetLeft(0, 6);
  screen.RefLay(6, 0, 2, kHeight);
  // RR holds left, top, width and height, not a right and bottom edge: the third value is 2,
  // though the rectangle ends at 8.
  EXPECT_EQ(screen.RR, (RECT{6, 0, 2, kHeight}));
  EXPECT_EQ(screen.GWLays.Pixel(6, 2), Argb(kRed));
  EXPECT_EQ(screen.GWLays.Pixel(7, 5), Argb(kRed));
  // The layer's red now spans columns 6 to 9, so column 8 would be red if the drawing were not
  // clipped.
  EXPECT_EQ(screen.GWLays.Pixel(8, 2), Argb(kBlack)) << "outside the rectangle";
  EXPECT_EQ(screen.GWLays.Pixel(1, 2), Argb(kGreen)) << "left from before";
}

TEST_F(ScreenMgrTest, HiddenTransparentAndFarAwayLayersAreNotDrawn) {
  Picture("red.ppm", Plain(4, 4, kRed));
  for (int n : {1, 2, 3}) {
    screen.Lay[size_t(n)].pTrs = false;
    ASSERT_EQ(screen.Lay[size_t(n)].mLoad(0, "red.ppm"), "");
  }
  screen.Lay[1].pVis = false;
  screen.Lay[2].mOpac(255);
  // The largest 32-bit value: adding the picture's width to it in 32 bits would overflow, and a
  // wrapped edge could make the layer seem to be on screen.
  screen.Lay[3].Pos.SetLeft(0, 2147483647);
  screen.RefLay(0, 0, kWidth, kHeight);
  EXPECT_EQ(screen.GWLays.Pixel(0, 0), Argb(kBlack));
}

TEST_F(ScreenMgrTest, MaskedLayersShowWhatLiesBelow) {
  // The left half is the picture, the right half its mask: black shows the picture pixel, white
  // lets the layer below through. The drawn layer is therefore 2 pixels wide, red and then blue
  // from layer 0.
  Picture("sheet.ppm", Ppm(4, 1, [](int x, int) {
            if (x < 2) return kRed;
            return x == 2 ? kBlack : kWhite;
          }));
  ObjLayer& layer = screen.Lay[1];
  ASSERT_EQ(layer.mLoad(0, "sheet.ppm"), "");
  screen.Lay[0].mFill(kBlue);
  screen.RefLay(0, 0, kWidth, kHeight);
  EXPECT_EQ(screen.GWLays.Pixel(0, 0), Argb(kRed));
  EXPECT_EQ(screen.GWLays.Pixel(1, 0), Argb(kBlue));
}

// Counts the pixels of the block that are not black.
int Lit(const platform::Picture& p, int x0, int y0, int w, int h) {
  int lit = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) lit += p.Pixel(x, y) != Argb(kBlack) ? 1 : 0;
  }
  return lit;
}

TEST_F(ScreenMgrTest, ALayersTextIsDrawnAtItsPlaceInItsStyle) {
  // The fonts must be open while RefLay draws the text. They can be closed before the checks,
  // which read finished pixels.
  ASSERT_EQ(FontsLib::InitFontsLib(), "");
  ASSERT_EQ(screen.Init(64, 32), "");
  ObjLayer& layer = screen.Lay[2];
  layer.pTrs = false;
  layer.mNewRect(32, 32);
  layer.Pos.SetLeft(0, 32);
  layer.CSS.fStyle = 0;
  layer.tSeq.TmpColor = kWhite;
  layer.tSeq.TmpSize = 20;
  TextRenderingLib::TSeqApd(layer.tSeq, layer.CSS, "■");
  screen.RefLay(0, 0, 64, 32);
  FontsLib::CloseFontsLib();
  // An empty left half proves that the text moved with its layer. The bound of 40 for the right
  // half is far below the 400 pixels of a 20 x 20 square, so the glyph's exact shape doesn't
  // matter.
  EXPECT_EQ(Lit(screen.GWLays, 0, 0, 32, 32), 0);
  EXPECT_GT(Lit(screen.GWLays, 32, 0, 32, 32), 40);
}

TEST_F(ScreenMgrTest, FlatteningPutsTheComposedScreenIntoTheBackground) {
  Picture("red.ppm", Plain(4, 4, kRed));
  ObjLayer& layer = screen.Lay[9];
  layer.pTrs = false;
  ASSERT_EQ(layer.mLoad(0, "red.ppm"), "");
  layer.Pos.SetLeft(0, 5);
  // No RefLay comes first: the flattening composes the layers itself, so layer 9's new place is
  // already in the result.
  screen.mCopyFromBG(0);
  const ObjLayer& bg = screen.Lay[0];
  // iMax is the highest frame index, -1 when there are none. The composed screen is added as frame
  // 1 behind the background's own frame 0, and Idx is moved to show it.
  ASSERT_EQ(bg.Img.iMax(), 1);
  EXPECT_EQ(bg.Img.Idx, 1);
  // No file holds the picture: the frame keeps the layers it was composed of instead.
  EXPECT_EQ(bg.Img.Pct[1].fRaw, "c:");
  EXPECT_FALSE(bg.Img.Pct[1].fLayers.empty());
  EXPECT_TRUE(bg.Img.Pct[1].pAch.IsNull());
  EXPECT_EQ(bg.Img.Pct[1].pRaw.Pixel(5, 0), Argb(kRed));
  // Flattening into layer 0 also clears the layers that went into the picture; otherwise they
  // would be drawn a second time over it.
  EXPECT_EQ(layer.Img.iMax(), -1);
  EXPECT_EQ(layer.Pos.Left, 0);

  screen.RefLay(0, 0, kWidth, kHeight);
  EXPECT_EQ(screen.GWLays.Pixel(5, 0), Argb(kRed)) << "the screen looks as before";
  EXPECT_EQ(screen.GWLays.Pixel(4, 0), Argb(kBlack));
}

TEST_F(ScreenMgrTest, FlatteningIntoAnotherLayerDrawsItOpaque) {
  Picture("red.ppm", Plain(4, 4, kRed));
  ASSERT_EQ(screen.Lay[2].mLoad(0, "red.ppm"), "");
  screen.mCopyFromBG(6);
  // The composed picture has no mask half, so masking must go off or half of its width would be
  // read as one.
  EXPECT_FALSE(screen.Lay[6].pTrs);
  ASSERT_EQ(screen.Lay[6].Img.iMax(), 0);
  EXPECT_EQ(screen.Lay[6].Img.Width(), kWidth);
  EXPECT_EQ(screen.Lay[2].Img.iMax(), 0) << "the other layers stay";
}

TEST_F(ScreenMgrTest, BackgroundPicturesArePaddedToTheScreen) {
  const platform::Picture large = platform::Picture::Create(kWidth + 4, kHeight + 2, kRed);
  const platform::Picture padded = screen.OffBGLayer(large);
  EXPECT_EQ(padded.Width(), kWidth + 4) << "never cropped";
  // Too low a picture keeps its place at the top and gets black rows below: row 4 is its last, row
  // 5 the first added.
  const platform::Picture low = screen.OffBGLayer(platform::Picture::Create(kWidth, 5, kRed));
  EXPECT_EQ(low.Height(), kHeight);
  EXPECT_EQ(low.Pixel(0, 4), Argb(kRed));
  EXPECT_EQ(low.Pixel(0, 5), Argb(kBlack));
}

}  // namespace screenmgrtest
}  // namespace
