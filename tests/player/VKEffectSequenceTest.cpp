/*
 * Checks screen transitions by pixel: NewSequence turns an effect number, a time and the
 * display-effect rate into a step count, a period and a step size, and Draw paints one numbered
 * frame onto a target. The tests keep the order Init, NewSequence, Draw, and then Release or
 * KeepEndPicture when the pictures of a run are to be let go or kept. Many of them jump straight
 * to a single frame and compare pixels on both sides of an edge. The rate and the quitting flag
 * live outside the sequence, so a test sets them before it starts a run.
 */
#include "player/VKEffectSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/App.h"
#include "support/TransitionPictures.h"

namespace {
namespace vkeffectsequencetest {

using testsupport::NewPixel;
using testsupport::OldPixel;

// The coordinates written out in the tests assume a screen of 640 x 480, so another size would
// need them worked out again.
constexpr int kW = testsupport::kTransitionW;
constexpr int kH = testsupport::kTransitionH;

class VKEffectSequenceTest : public testing::Test {
 protected:
  // Init reports success as an empty string; a failure here stops the test before its body runs.
  void SetUp() override { ASSERT_EQ(seq.Init(kW, kH), ""); }
  // The flag is static and would outlast the test that sets it, stopping the drawing in later
  // ones.
  void TearDown() override { App::Qing = false; }

  // Starts the effect and draws only frame n onto the old screen.
  void Frame(int32_t effect, int32_t n, int32_t time = 0) {
    // The target is not reset here. A test that draws twice and still looks for old pixels sets
    // target = from in between.
    seq.NewSequence(effect, from, to, time);
    seq.Draw(n, target);
  }
  // The pattern is compared at the same position, so a new picture that has been shifted does not
  // count as shown. Tests of moving pictures compare with the source position instead.
  bool ShowsNew(int x, int y) const { return target.Pixel(x, y) == NewPixel(x, y); }
  bool ShowsOld(int x, int y) const { return target.Pixel(x, y) == OldPixel(x, y); }

  testsupport::EffectRate rate{100};
  VKEffectSequence seq;
  platform::Picture from = testsupport::Screen(kW, kH, OldPixel);
  platform::Picture to = testsupport::Screen(kW, kH, NewPixel);
  // Must stay below `from`, since members are initialised in the order they are declared.
  platform::Picture target = from;
};

struct CatalogueRow {
  int32_t effect, time, rate;
  int32_t tMax, tPeriod, tStep, efx;
};

TEST_F(VKEffectSequenceTest, CatalogueGivesStepsPeriodAndStepSize) {
  // The time replaces the default step count when it is accepted: effect 1 keeps 40 steps for time
  // 1 but takes 2 for time 2. Step size is the distance over the steps left after the rate: 640 /
  // 40 = 16 at rate 100, and 640 / 20 = 32 at rate 50. Effect 119 measures by the diagonal, 800 /
  // 16 = 50. The fades divide 256, so 702 with 7 steps gets 256 / 8 = 32.
  const CatalogueRow rows[] = {
      {1, 0, 100, 40, 16, 16, 1},     {1, 0, 50, 40, 16, 32, 1},
      {1, 1, 100, 40, 16, 16, 1},     {1, 2, 100, 2, 16, 320, 1},
      {2, 0, 100, 40, 16, 12, 2},     {7, 0, 100, 40, 16, 16, 7},
      {8, 0, 100, 20, 16, 32, 8},     {26, 0, 100, 40, 16, 16, 26},
      {84, 0, 100, 40, 16, 16, 84},   {94, 0, 100, 40, 16, 16, 94},
      {101, 0, 100, 16, 48, 40, 101}, {102, 0, 100, 16, 48, 40, 102},
      {119, 0, 100, 16, 48, 50, 119}, {120, 0, 100, 16, 48, 50, 120},
      {169, 0, 100, 16, 48, 50, 169}, {201, 0, 100, 20, 16, 20, 201},
      {207, 0, 50, 20, 16, 10, 207},  {391, 77, 30, 16, 100, 0, 391},
      {601, 0, 100, 160, 8, 2, 601},  {601, 5, 100, 64, 8, 5, 601},
      {602, 0, 100, 120, 8, 2, 602},  {611, 9, 100, 64, 16, 1, 611},
      {613, 0, 100, 48, 16, 1, 613},  {614, 0, 100, 48, 16, 1, 614},
      {701, 0, 100, 3, 45, 64, 709},  {702, 0, 100, 7, 30, 32, 709},
      {703, 0, 100, 15, 30, 16, 709}, {704, 0, 100, 31, 30, 8, 709},
      {705, 0, 100, 63, 30, 4, 709},  {709, 0, 100, 8, 30, 32, 709},
      {709, 10, 100, 10, 30, 25, 709}, {9, 0, 100, 0, 1, 0, 9},
      {150, 0, 100, 0, 1, 0, 150},    {800, 0, 100, 0, 1, 0, 800},
      {0, 0, 100, 0, 1, 0, 0},
      // A rate so low that no whole step remains completes the movement at once.
      {1, 2, 29, 2, 16, 640, 1},      {119, 2, 20, 2, 48, 800, 119},
      {709, 2, 10, 2, 30, 256, 709},
  };
  for (const CatalogueRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "effect " << r.effect << " time " << r.time << " rate "
                                    << r.rate);
    rate.ram.SCRN->DrawEffRate = r.rate;
    // A new sequence for each row keeps values of the previous effect from hiding one that was not
    // set.
    VKEffectSequence fresh;
    ASSERT_EQ(fresh.Init(kW, kH), "");
    fresh.NewSequence(r.effect, from, to, r.time);
    EXPECT_EQ(fresh.tMax, r.tMax);
    EXPECT_EQ(fresh.tPeriod, r.tPeriod);
    EXPECT_EQ(fresh.tStep, r.tStep);
    EXPECT_EQ(fresh.Efx, r.efx);
    EXPECT_EQ(fresh.pEn, &to);
  }
}

TEST_F(VKEffectSequenceTest, RateScalesTheStepSizeNotTheStepCount) {
  rate.ram.SCRN->DrawEffRate = 29;
  // The result is the scaled count, cut off rather than rounded: 0.29 * 100 falls just under 29 as
  // a double and gives 28, and 40 * 0.29 = 11.6 gives 11. tMax keeps the unscaled count.
  EXPECT_EQ(seq.nSetTMax(100, 40), 28);
  EXPECT_EQ(seq.tMax, 100);
  EXPECT_EQ(seq.nSetTMax(1, 40), 11);
  EXPECT_EQ(seq.tMax, 40);
  EXPECT_EQ(seq.Diagonal(), 800);
  rate.ram.SCRN->DrawEffRate = 255;
  // A rate above 100 would push the product past the int32_t range, so the result is held at its
  // maximum.
  EXPECT_EQ(seq.nSetTMax(INT32_MAX, 40), INT32_MAX);
  EXPECT_EQ(seq.tMax, INT32_MAX);
}

// The working pictures exist only while a run needs them: a large screen would otherwise
// keep several screens of memory between transitions.
TEST_F(VKEffectSequenceTest, PicturesAreMadeForARunAndLetGoAfterIt) {
  VKEffectSequence none;
  EXPECT_EQ(none.Init(0, 480), "画像メモリ確保失敗(EffectSeq.Init)");
  EXPECT_EQ(seq.MW, kW);
  EXPECT_EQ(seq.cX, 320);
  EXPECT_EQ(seq.cY, 240);
  EXPECT_TRUE(seq.pSt.IsNull());
  EXPECT_TRUE(seq.pTm.IsNull());

  seq.NewSequence(169, from, to, 0);
  EXPECT_EQ(seq.pSt.Width(), kW);
  EXPECT_EQ(seq.pSt.Height(), kH);
  EXPECT_EQ(seq.pSt.Pixel(3, 5), from.Pixel(3, 5));
  EXPECT_EQ(seq.pMM.Pixel(3, 5), to.Pixel(3, 5));
  EXPECT_EQ(seq.pTm.Width(), kW);
  EXPECT_EQ(seq.pEn, &to);

  seq.Release();
  EXPECT_TRUE(seq.pSt.IsNull());
  EXPECT_TRUE(seq.pTm.IsNull());
  EXPECT_TRUE(seq.pMM.IsNull());
  // After Release the end pointer still points at a picture, an empty one, so it can be followed
  // without a null check.
  ASSERT_NE(seq.pEn, nullptr);
  EXPECT_TRUE(seq.pEn->IsNull());

  // The next run makes its start picture again from the picture it is given.
  Frame(81, 39);
  EXPECT_EQ(target.Pixel(630, 5), OldPixel(6, 5));
  EXPECT_EQ(target.Pixel(0, 5), NewPixel(16, 5));
}

struct BlockRow {
  int32_t effect, frame;
  std::vector<std::vector<int>> blocks;  // x, y, w, h
};

TEST_F(VKEffectSequenceTest, BlockFamilyCopiesTheGrowingArea) {
  const BlockRow rows[] = {
      {3, 10, {{0, 0, 160, 120}}},
      {8, 10, {{80, 60, 160, 120}, {400, 60, 160, 120}, {80, 300, 160, 120}, {400, 300, 160, 120}}},
      {24, 5, {{560, 210, 80, 60}}},
      {21, 10, {{240, 0, 160, 480}}},
      {7, 20, {{0, 0, 160, 120}, {480, 0, 160, 120}, {480, 360, 160, 120}, {0, 360, 160, 120}}},
  };
  for (const BlockRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "effect " << r.effect << " frame " << r.frame);
    // Blocks uncovered by the previous row would otherwise fail the checks for old pixels.
    target = from;
    Frame(r.effect, r.frame);
    for (const std::vector<int>& b : r.blocks) {
      // Right and bottom are the last pixels inside the block: for {400, 60, 160, 120} they are
      // 559 and 179, and the old picture must start at 560 and 180.
      const int x = b[0], y = b[1], right = b[0] + b[2] - 1, bottom = b[1] + b[3] - 1;
      EXPECT_TRUE(ShowsNew(x, y) && ShowsNew(right, bottom) && ShowsNew(x, bottom));
      EXPECT_TRUE(ShowsOld(x - 1, y) || x == 0);
      EXPECT_TRUE(ShowsOld(right + 1, bottom) || right == kW - 1);
      EXPECT_TRUE(ShowsOld(x, y - 1) || y == 0);
      EXPECT_TRUE(ShowsOld(right, bottom + 1) || bottom == kH - 1);
    }
  }
}

TEST_F(VKEffectSequenceTest, PushesAndSlidesMoveThePictures) {
  Frame(81, 39);  // pSt (624, 0, 16, 480) <- (0, 0), pEn (0, 0, 624, 480) <- (16, 0)
  EXPECT_EQ(target.Pixel(630, 5), OldPixel(6, 5));
  EXPECT_EQ(target.Pixel(0, 5), NewPixel(16, 5));
  // The last column of the new picture's part: 623 + 16 = 639.
  EXPECT_EQ(target.Pixel(623, 479), NewPixel(639, 479));
  target = from;
  Frame(93, 1);  // pEn (0, 0, 640, 12) <- (0, 468)
  EXPECT_EQ(target.Pixel(5, 0), NewPixel(5, 468));
  EXPECT_EQ(target.Pixel(5, 11), NewPixel(5, 479));
  EXPECT_TRUE(ShowsOld(5, 12));
}

TEST_F(VKEffectSequenceTest, FramesPastTheCompletedPositionStayClipped) {
  // Half the rate doubles the step to 32 pixels, so frame 30 reaches 30 * 32 = 960 and frame 39
  // reaches 39 * 32 = 1248, both beyond the 640 of the screen.
  rate.ram.SCRN->DrawEffRate = 50;
  Frame(21, 30);  // the band is 960 wide
  EXPECT_TRUE(ShowsNew(0, 0) && ShowsNew(639, 479));
  target = from;
  Frame(81, 39);  // pEn (0, 0, 1248, 480) <- (-608, 0): sources left of 0 are skipped
  EXPECT_TRUE(ShowsOld(0, 0) && ShowsOld(607, 479));
  EXPECT_EQ(target.Pixel(608, 5), NewPixel(0, 5));
  EXPECT_EQ(target.Pixel(639, 5), NewPixel(31, 5));
  rate.ram.SCRN->DrawEffRate = 1;
  target = from;
  Frame(119, 1, 2);  // K = 0: the circle is the whole diagonal at once
  EXPECT_TRUE(ShowsNew(0, 0) && ShowsNew(639, 479));
}

TEST_F(VKEffectSequenceTest, ShapesAreDrawnThroughTheMask) {
  Frame(101, 2);  // rectangle (280, 210, 80, 60)
  EXPECT_TRUE(ShowsNew(280, 210) && ShowsNew(359, 269));
  EXPECT_TRUE(ShowsOld(279, 210) && ShowsOld(360, 269) && ShowsOld(280, 209));
  target = from;
  Frame(120, 3);  // oval in the box (220, 165, 200, 149)
  EXPECT_TRUE(ShowsNew(220, 239) && ShowsNew(419, 239));
  EXPECT_TRUE(ShowsOld(219, 239) && ShowsOld(420, 239));
  EXPECT_TRUE(ShowsNew(320, 165) && ShowsNew(320, 313));
  EXPECT_TRUE(ShowsOld(320, 164) && ShowsOld(320, 314));
  target = from;
  Frame(102, 4);  // diamond with half-diagonals of 160 around the centre
  EXPECT_TRUE(ShowsNew(320, 90) && ShowsNew(170, 240) && ShowsNew(320, 240));
  // (240, 150) lies 80 across and 90 down from the centre, 170 in sum and so outside the diamond,
  // though a square of the same extent would cover it.
  EXPECT_TRUE(ShowsOld(320, 70) && ShowsOld(150, 240) && ShowsOld(240, 150));
}

TEST_F(VKEffectSequenceTest, SoftCirclePaintsGreyRingsAroundADisc) {
  Frame(169, 0);  // d = 100: rings from (270, 190); the disc of i = 51 has no size
  auto grey = [this](int x, int y) { return int(seq.pTm.Pixel(x, y) & 0xFF); };
  EXPECT_EQ(grey(269, 240), 255);
  EXPECT_EQ(grey(270, 240), 255);
  // Ring i has the grey 255 - i / 50 * 256, cut to a whole number: 249.88 gives 249 for i = 1,
  // 244.76 gives 244 for i = 2, and 4.12 gives 4 for i = 49, the ring that holds the centre pixel.
  EXPECT_EQ(grey(271, 240), 249);
  EXPECT_EQ(grey(272, 240), 244);
  EXPECT_EQ(grey(320, 240), 4);
  // The new picture shows through in proportion: nearly all of it at the centre.
  const uint32_t centre = target.Pixel(320, 240);
  EXPECT_NE(centre, OldPixel(320, 240));
  // Grey is the weight of the old picture, so 4 of 255 parts of it remain here, hence the
  // tolerance.
  EXPECT_NEAR(int(centre & 0xFF), int(NewPixel(320, 240) & 0xFF), 5);
  EXPECT_TRUE(ShowsOld(200, 240));
}

TEST_F(VKEffectSequenceTest, ClockHandsAndAnchors) {
  Frame(201, 5);  // T = 20: the angle is exactly a quarter, which keeps the first anchor
  // One leading value, then x and y of the screen's centre, the anchor and the tip of the hand.
  EXPECT_EQ(seq.pts, (std::vector<int32_t>{0, 320, 240, 320, 0, 960, 240}));
  Frame(201, 6);
  // Past the quarter the anchor moves from the top middle to the right middle of the screen.
  EXPECT_EQ(seq.pts[3], 640);
  EXPECT_EQ(seq.pts[4], 240);
  Frame(205, 3);
  EXPECT_EQ(seq.pts.size(), 13u);
  Frame(207, 3);
  EXPECT_EQ(seq.pts.size(), 25u);
}

TEST_F(VKEffectSequenceTest, MosaicCoarsensTheOldAndRefinesTheNew) {
  Frame(391, 7);
  EXPECT_EQ(seq.pTm.Width(), 2);
  EXPECT_EQ(seq.pTm.Height(), 1);
  EXPECT_EQ(target.Pixel(0, 0), target.Pixel(319, 479));  // one 320 x 480 block
  // The low byte tells the pictures apart even after averaging: 20 for the old, 230 for the new.
  EXPECT_EQ(target.Pixel(0, 0) & 0xFF, 20u);              // of the old picture
  Frame(391, 8);
  EXPECT_EQ(seq.pTm.Width(), 2);
  EXPECT_EQ(target.Pixel(0, 0) & 0xFF, 230u);  // now of the new one
  Frame(391, 15);
  EXPECT_EQ(seq.pTm.Width(), 320);
  EXPECT_EQ(seq.pTm.Height(), 240);
  EXPECT_EQ(target.Pixel(10, 10), target.Pixel(11, 11));  // 2 x 2 blocks
  // Column 12 starts the next block, as 12 / 2 = 6 while 10 / 2 and 11 / 2 both give 5.
  EXPECT_NE(target.Pixel(10, 10), target.Pixel(12, 10));
}

TEST_F(VKEffectSequenceTest, StripsAndCombs) {
  Frame(601, 0);  // s = 2: (0, 0, 2, 480); the second strip lies beyond the right edge
  EXPECT_TRUE(ShowsNew(0, 0) && ShowsNew(1, 479));
  EXPECT_TRUE(ShowsOld(2, 0) && ShowsOld(639, 0) && ShowsOld(638, 0));
  target = from;
  Frame(611, 0);
  for (int x : {0, 15, 16, 639}) EXPECT_TRUE(ShowsOld(x, 0)) << x;
  Frame(611, 1);  // only column 15
  EXPECT_TRUE(ShowsNew(15, 0) && ShowsNew(15, 479));
  EXPECT_TRUE(ShowsOld(14, 0) && ShowsOld(16, 0) && ShowsOld(31, 0));
  target = from;
  Frame(613, 0);  // row 15 first, from the top
  EXPECT_TRUE(ShowsNew(0, 15) && ShowsOld(0, 14) && ShowsOld(0, 31));
}

TEST_F(VKEffectSequenceTest, FadeLevelsOf702) {
  const platform::Picture black = platform::NewVKPicture(kW, kH, {0, 0, 0});
  const platform::Picture white = platform::NewVKPicture(kW, kH, {255, 255, 255});
  seq.NewSequence(702, black, white, 0);
  ASSERT_EQ(seq.Efx, 709);
  const int levels[] = {224, 192, 160, 128, 96, 64, 32};
  for (int n = 0; n < 7; ++n) {
    seq.Draw(n, target);
    // With black as the start, the result is the new picture's share alone, rounded: level 224
    // gives (255 * 32 + 128) / 256 = 32. Each frame mixes the two pictures afresh; mixing into the
    // target would add up from frame to frame.
    const uint32_t expected = uint32_t((255 * (256 - levels[n]) + 128) / 256);
    EXPECT_EQ(target.Pixel(100, 100) & 0xFF, expected) << "frame " << n;
  }
}

TEST_F(VKEffectSequenceTest, NothingIsDrawnWhileQuitting) {
  App::Qing = true;
  Frame(1, 30);
  EXPECT_TRUE(ShowsOld(0, 0));
}

TEST_F(VKEffectSequenceTest, TheEndPictureIsHeldNotCopied) {
  platform::Picture end = to;
  seq.NewSequence(709, from, end, 4);
  end.FillRect(0, 0, 1, 1, {1, 2, 3});  // drawn into during the run
  // Frame 3 is the last of 4 and shows the end picture alone, so the pixel painted after the start
  // must appear unmixed.
  seq.Draw(3, target);
  EXPECT_EQ(target.Pixel(0, 0), 0xFF010203u);
  seq.KeepEndPicture();
  // The sequence now points at a picture of its own with the same content, no longer at the
  // caller's.
  EXPECT_NE(seq.pEn, &end);
  EXPECT_EQ(seq.pEn->Pixel(0, 0), 0xFF010203u);
}

}  // namespace vkeffectsequencetest
}  // namespace
