/*
 * Checks how a text window builds its frame and manages its page. A test sets the Ez fields and
 * calls mNew, which makes Frame from the source string: sizes after "f:" give a drawn frame, a
 * file name gives a picture split into colour and mask. The return value is an error text, empty
 * on success, and IsNil tells separately whether a frame exists. Page state lives in Seq and the
 * Txt fields, which mNew and mCLS both empty, though only mNew also hides the window.
 */
#include "screen/ObjTxtLayer.h"

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "screen/TextRenderingLib.h"
#include "support/Colours.h"
#include "support/DefaultStyle.h"
#include "support/PictureFiles.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace objtxtlayertest {

using platform::Color;
using testsupport::Argb;
using testsupport::kBlue;
using testsupport::kRed;

class ObjTxtLayerTest : public testsupport::FilesFixture {
 protected:
  // GoogleTest constructs a new fixture for each test, so every test starts with a fresh window.
  // Inside a loop the same window is reused, and state from one mNew carries into the next.
  ObjTxtLayer window;
};

TEST_F(ObjTxtLayerTest, StartsWithTheDefaultStyleAndAPageInIt) {
  const CSStext defaults = testsupport::DefaultStyle();
  EXPECT_EQ(window.CSS.fSize, defaults.fSize);
  EXPECT_EQ(window.CSS.lHeight, defaults.lHeight);
  EXPECT_EQ(window.Seq.TmpSize, defaults.fSize);
  EXPECT_EQ(window.Seq.TmpColor, defaults.fColor);
  EXPECT_TRUE(window.IsNil());
}

// f:10,10 with one border ring: black ring 0, border ring 1, black ring 2, the 4 x 4 inside.
TEST_F(ObjTxtLayerTest, ADrawnFrameHasItsRingsAndAnOpaqueMaskOverThem) {
  window.EzBGFile = "f:10,10";
  window.EzBGColor = kRed;
  window.EzBGTrans = {128, 128, 128};
  window.EzBorderColor = kBlue;
  window.EzBorderWidth = 1;
  ASSERT_EQ(window.mNew(), "");
  ASSERT_EQ(window.Width(), 10);
  ASSERT_EQ(window.Height(), 10);
  EXPECT_FALSE(window.IsNil());
  EXPECT_EQ(window.Frame.fRaw, "f:10,10");
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Distance to the nearest edge: (2,5) gives min(2, 5, 7, 4) = 2, a black ring, while (3,3)
      // gives 3 and is fill with mask 128.
      const int ring = std::min(std::min(x, y), std::min(9 - x, 9 - y));
      const Color want = ring == 1 ? kBlue : ring >= 3 ? kRed : Color{0, 0, 0};
      EXPECT_EQ(window.Frame.pRaw.Pixel(x, y), Argb(want)) << x << "," << y;
      EXPECT_EQ(window.Frame.pAll.MaskAt(x, y), ring >= 3 ? 128 : 0) << x << "," << y;
    }
  }
}

TEST_F(ObjTxtLayerTest, WithoutBorderTheWholeFrameIsFillAndMask) {
  window.EzBGFile = "f:640,480";
  window.EzBGColor = kRed;
  window.EzBGTrans = {200, 200, 200};
  ASSERT_EQ(window.mNew(), "");
  EXPECT_EQ(window.Width(), 640);
  // With no border width set the black rings are absent too: (320,2) lies in ring 2, which is
  // black in the bordered frame above, yet here it is fill.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{320, 2}}) {
    EXPECT_EQ(window.Frame.pRaw.Pixel(x, y), Argb(kRed));
    EXPECT_EQ(window.Frame.pAll.MaskAt(x, y), 200);
  }
}

// In a 6 x 4 frame the deepest ring is 1, so ring 0 is black, ring 1 is border and no fill
// remains. Pixel (2,2) is min(2, 2, 3, 1) = 1, hence mask 0.
TEST_F(ObjTxtLayerTest, ABorderWiderThanTheFrameStopsAtItsMiddle) {
  window.EzBGFile = "f:6,4";
  window.EzBorderColor = kBlue;
  window.EzBorderWidth = 1000000000;
  ASSERT_EQ(window.mNew(), "");
  EXPECT_EQ(window.Frame.pRaw.Pixel(1, 1), Argb(kBlue));
  EXPECT_EQ(window.Frame.pRaw.Pixel(0, 0), Argb({0, 0, 0}));
  EXPECT_EQ(window.Frame.pAll.MaskAt(2, 2), 0);
}

// An empty error does not promise a frame: a side of 1, a negative or missing size and an
// unreadable source all succeed with IsNil true and size 0.
TEST_F(ObjTxtLayerTest, FrameSourcesThatGiveNoFrame) {
  for (const char* source : {"", "f:640,1", "x:abc", "f:1,1", "f:-5,100", "f:"}) {
    window.EzBGFile = source;
    EXPECT_EQ(window.mNew(), "") << source;
    EXPECT_TRUE(window.IsNil()) << source;
    EXPECT_EQ(window.Width(), 0) << source;
    EXPECT_EQ(window.Height(), 0) << source;
  }
}

// A drawn frame's size is the scenario's or a save's: one past the pixel bound of boxes is
// a frame that cannot be made, refused before anything is allocated, and the window is left
// hidden without frame. Up to the bound the frame is made.
TEST_F(ObjTxtLayerTest, ADrawnFramePastThePixelBoundIsRefusedBeforeAnythingIsMade) {
  struct Case {
    const char* source;
    // The expected answer of FrameFits, which is about the size bound and not about whether a
    // frame results.
    bool fits;
  };
  // 60000 x 60000 is 3,600,000,000, more than a signed 32-bit product can hold, and must still be
  // refused. 1 x 99999999 passes despite its pixel count, because a side of 1 makes no frame.
  const Case cases[] = {
      {"f:4097,4096", false},  {"f:65535,257", false}, {"f:16000,16000", false},
      {"f:60000,60000", false}, {"x:8000,4000", false}, {"f:4096,4,f", true},
      {"f:16,16", true},        {"f:1,99999999", true},  {"f:99999999,1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ObjTxtLayer::FrameFits(c.source), c.fits);
    // A valid, visible frame comes first, so a refusal has to drop the old frame and hide the
    // window, not merely fail to make a new one.
    window.EzBGFile = "f:10,10";
    ASSERT_EQ(window.mNew(), "");
    window.Vis = true;
    window.EzBGFile = c.source;
    const std::string error = window.mNew();
    EXPECT_FALSE(window.Vis);
    if (c.fits) {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_EQ(error, "画像メモリ確保失敗(MesRect.Instance:EzImage)");
    EXPECT_TRUE(window.IsNil());
    EXPECT_TRUE(window.Frame.pRaw.IsNull()) << "nothing was allocated";
    EXPECT_TRUE(window.Frame.pAch.IsNull());
  }
  EXPECT_TRUE(ObjTxtLayer::FrameFits("frame.png")) << "a picture's size is the file's";
  EXPECT_TRUE(ObjTxtLayer::FrameFits(""));
}

TEST_F(ObjTxtLayerTest, APictureFrameIsItsLeftHalfMaskedByItsRightHalf) {
  testsupport::PictureFolder data(files);
  // 301 pixels wide: two halves of 150, the last column belongs to neither.
  data.Put("frame.png", testsupport::SplitSheet(150, 4, kRed, 80, 1));
  window.EzBGFile = "frame.png";
  ASSERT_EQ(window.mNew(), "");
  EXPECT_EQ(window.Width(), 150);
  EXPECT_EQ(window.Height(), 4);
  EXPECT_EQ(window.Frame.pAll.Pixel(149, 3), Argb(kRed));
  EXPECT_EQ(window.Frame.pAll.MaskAt(0, 0), 80);
  EXPECT_EQ(window.Frame.pAll.MaskAt(149, 3), 80);
  EXPECT_EQ(window.Frame.fRaw, "frame.png");
  // One file supplies both colour and mask, so both names are the same.
  EXPECT_EQ(window.Frame.fAch, "frame.png");
}

// Unlike a drawn frame, where a side of 1 gives none, a picture whose half is one pixel wide
// counts.
TEST_F(ObjTxtLayerTest, AFrameOnePixelWideIsStillAFrame) {
  testsupport::PictureFolder data(files);
  data.Put("thin.png", testsupport::SplitSheet(1, 100, kRed, 0));
  window.EzBGFile = "thin.png";
  ASSERT_EQ(window.mNew(), "");
  EXPECT_FALSE(window.IsNil());
}

TEST_F(ObjTxtLayerTest, AMissingPictureNamesItselfAndLeavesNoFrame) {
  testsupport::PictureFolder data(files);
  window.EzBGFile = "f:10,10";
  ASSERT_EQ(window.mNew(), "");
  window.EzBGFile = "none.png";
  // Set after the first mNew, which would have cleared it.
  window.Vis = true;
  EXPECT_EQ(window.mNew(), "画像 none.png が開けません(2)");
  EXPECT_TRUE(window.IsNil());
  EXPECT_FALSE(window.Vis);
}

TEST_F(ObjTxtLayerTest, RebuildingHidesTheWindowAndEmptiesItsPage) {
  TextRenderingLib::TSeqApd(window.Seq, window.CSS, "あいう");
  window.Vis = window.Ena = window.VisTxt = window.TxtStay = true;
  window.TxtPtr = 2;
  window.Left = 7;
  window.EzBGFile = "f:20,20";
  ASSERT_EQ(window.mNew(), "");
  EXPECT_FALSE(window.Vis || window.Ena || window.VisTxt || window.TxtStay);
  EXPECT_TRUE(window.Seq.Char.empty());
  EXPECT_EQ(window.TxtPtr, 0);
  // The position survives a rebuild.
  EXPECT_EQ(window.Left, 7);
}

TEST_F(ObjTxtLayerTest, ClearingThePageKeepsFrameShowingPlaceAndRunningValues) {
  window.EzBGFile = "f:20,20";
  ASSERT_EQ(window.mNew(), "");
  // These running values differ from the window's style, so a clear that reset them to it would be
  // noticed.
  window.Seq.TmpColor = kBlue;
  window.Seq.TmpSize = 40;
  TextRenderingLib::TSeqApd(window.Seq, window.CSS, "あ/い");
  window.Seq.IndentX0 = 30;
  window.Vis = window.Ena = window.VisTxt = window.TxtStay = true;
  window.TxtPtr = 2;
  window.TxtAutoLen = 3;
  window.Top = 9;
  window.mCLS();
  EXPECT_TRUE(window.Seq.Char.empty());
  EXPECT_EQ(window.Seq.IndentX0, 0);
  EXPECT_EQ(window.TxtPtr, 0);
  EXPECT_EQ(window.TxtAutoLen, 0);
  EXPECT_FALSE(window.Ena || window.VisTxt || window.TxtStay);
  EXPECT_TRUE(window.Vis);
  EXPECT_EQ(window.Top, 9);
  EXPECT_EQ(window.Width(), 20);
  EXPECT_EQ(window.Seq.TmpColor, kBlue);
  EXPECT_EQ(window.Seq.TmpSize, 40);
}

}  // namespace objtxtlayertest
}  // namespace
