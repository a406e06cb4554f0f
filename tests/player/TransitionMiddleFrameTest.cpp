// The middle frame of every transition, written to PNG and read back, checked by probes: the
// part already changed shows the new picture, the rest the old one. And every transition ends
// on exactly the new picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "platform/FolderItem.h"
#include "platform/PictureTools.h"
#include "player/VKEffectSequence.h"
#include "player/WinMain.h"
#include "player/WipeSequence.h"
#include "support/DifferingPixels.h"
#include "support/TempDir.h"
#include "support/TransitionPictures.h"

namespace {
namespace transitionmiddleframetest {

using platform::Picture;
using testsupport::NewPixel;
using testsupport::OldPixel;

constexpr int kW = testsupport::kTransitionW;
constexpr int kH = testsupport::kTransitionH;

// Pixel (x, y) of the frame is pixel (sx, sy) of the new picture, or of the old one.
struct Probe {
  int x, y;
  bool isNew;
  // The source differs from the frame position only where a picture is moving; N and O cover the
  // pixels that stay in place.
  int sx, sy;
};
Probe N(int x, int y) { return {x, y, true, x, y}; }
Probe O(int x, int y) { return {x, y, false, x, y}; }

struct MiddleRow {
  int32_t effect;
  std::vector<Probe> probes;
};

class TransitionMiddleFrameTest : public testing::Test {
 protected:
  void TearDown() override { Globals::MGW = {}; }

  // The frame through a PNG file, as a person would look at it.
  Picture ThroughPng(const Picture& frame, const std::string& name) {
    // PNG is lossless, so the probes can ask for exact colours after the round trip.
    const std::string png = platform::PictureTools::Encode(frame, "PNG");
    // Expectations are used here and not assertions, because a fatal assertion cannot be placed in
    // a function that returns a value.
    EXPECT_FALSE(png.empty());
    return Picture::Open(platform::FolderItem(dir.Write(name + ".png", png)));
  }
  static void ExpectProbes(const Picture& frame, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      // The wanted colour comes from the same functions that built the two source pictures, so no
      // colours have to be listed in the tables.
      const uint32_t want = p.isNew ? NewPixel(p.sx, p.sy) : OldPixel(p.sx, p.sy);
      EXPECT_EQ(frame.Pixel(p.x, p.y), want)
          << "at (" << p.x << ", " << p.y << ") " << (p.isNew ? "new" : "old");
    }
  }
  // Frames 0 to the middle one of the effect, drawn onto the old screen.
  Picture MiddleFrame(int32_t effect) const {
    VKEffectSequence seq;
    EXPECT_EQ(seq.Init(kW, kH), "");
    seq.NewSequence(effect, from, to, 0);
    Picture frame = from;
    // Every frame from 0 on is drawn over the result of the one before, as in a real run, so an
    // effect that changes only part of the picture per frame still builds up correctly. The middle
    // frame is included: a tMax of 40 would give 21 draws.
    for (int32_t n = 0; n <= seq.tMax / 2; ++n) seq.Draw(n, frame);
    return frame;
  }
  static bool SamePixels(const Picture& a, const Picture& b) {
    return testsupport::DifferingPixels(a, b) == 0;
  }

  testsupport::EffectRate rate{100};
  testsupport::TempDir dir;
  const Picture from = testsupport::Screen(kW, kH, OldPixel);
  const Picture to = testsupport::Screen(kW, kH, NewPixel);
};

// Effects 81 to 84 move both pictures. Half way through 81 everything has gone 320 pixels to the
// right, so x = 100 shows new column 420 and x = 500 shows old column 180. Effects 91 to 94 move
// only the new picture, and the old one is probed at its own place.
TEST_F(TransitionMiddleFrameTest, OwnEffects) {
  // Rows 601 and 602 use probes only two pixels apart because neighbouring stripes come in from
  // opposite sides: on the left 100 is new and 102 old, on the right 502 is new and 500 old.
  const MiddleRow rows[] = {
      {1, {N(100, 240), O(500, 240)}},
      {2, {N(320, 100), O(320, 400)}},
      {3, {N(100, 100), O(500, 400), O(500, 100)}},
      {4, {N(500, 100), O(100, 400), O(100, 100)}},
      {5, {N(500, 400), O(100, 100)}},
      {6, {N(100, 400), O(500, 100)}},
      {7, {N(50, 50), N(600, 450), O(320, 240)}},
      {8, {N(160, 120), N(480, 360), O(320, 240), O(10, 10)}},
      {21, {N(320, 240), O(50, 240)}},
      {22, {N(320, 240), O(320, 50)}},
      {23, {N(320, 100), O(320, 400)}},
      {24, {N(500, 240), O(100, 240)}},
      {25, {N(320, 400), O(320, 100)}},
      {26, {N(100, 240), O(500, 240)}},
      {81, {{100, 240, true, 420, 240}, {500, 240, false, 180, 240}}},
      {82, {{100, 240, false, 420, 240}, {500, 240, true, 180, 240}}},
      {83, {{320, 100, true, 320, 340}, {320, 400, false, 320, 160}}},
      {84, {{320, 100, false, 320, 340}, {320, 400, true, 320, 160}}},
      {91, {{100, 240, true, 420, 240}, O(500, 240)}},
      {92, {{500, 240, true, 180, 240}, O(100, 240)}},
      {93, {{320, 100, true, 320, 340}, O(320, 400)}},
      {94, {{320, 400, true, 320, 160}, O(320, 100)}},
      {101, {N(320, 240), N(170, 130), O(50, 50)}},
      {102, {N(320, 240), N(100, 240), O(10, 10)}},
      {119, {N(320, 240), N(320, 100), O(10, 10)}},
      {120, {N(320, 240), N(100, 240), O(10, 10)}},
      {169, {N(320, 240), O(5, 5)}},
      {201, {N(500, 100), N(500, 400), O(100, 240)}},
      {202, {N(400, 400), N(200, 400), O(320, 100), O(100, 100)}},
      {203, {N(100, 100), N(100, 400), O(500, 240)}},
      {204, {N(100, 100), N(500, 100), O(320, 400)}},
      {205, {N(500, 100), N(100, 400), O(100, 100), O(500, 400)}},
      {206, {N(500, 400), N(100, 100), O(500, 100), O(100, 400)}},
      {207, {N(400, 50), N(590, 300), O(250, 50)}},
      {601, {N(100, 240), O(102, 240), N(502, 240), O(500, 240)}},
      {602, {N(320, 100), O(320, 102), N(320, 402), O(320, 400)}},
      {611, {N(100, 240), O(630, 240)}},
      {612, {N(630, 240), O(10, 240)}},
      {613, {N(320, 100), O(320, 470)}},
      {614, {N(320, 470), O(320, 10)}},
  };
  for (const MiddleRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "effect " << r.effect);
    ExpectProbes(ThroughPng(MiddleFrame(r.effect), "effect" + std::to_string(r.effect)),
                 r.probes);
  }
}

TEST_F(TransitionMiddleFrameTest, MosaicShowsTheNewPictureInBlocks) {
  const Picture png = ThroughPng(MiddleFrame(391), "effect391");
  EXPECT_EQ(png.Pixel(0, 0) & 0xFF, 230u);  // new: its blue
  // Equal colours this far apart mean one block spans both points. The far corner is compared by
  // its blue alone, as it may belong to another block with a different red or green.
  EXPECT_EQ(png.Pixel(0, 0), png.Pixel(300, 470));
  EXPECT_EQ(png.Pixel(639, 0) & 0xFF, 230u);
}

TEST_F(TransitionMiddleFrameTest, FadesMixBothPictures) {
  const std::pair<int32_t, int> rows[] = {{701, 128}, {702, 128}, {703, 128},
                                          {704, 128}, {705, 128}, {709, 96}};
  // The second number is the old picture's weight out of 256. Effect 709 is at 96 in its middle
  // frame, so the new picture already weighs 160 while the others stand at half and half.
  for (const auto& [effect, level] : rows) {
    SCOPED_TRACE(testing::Message() << "effect " << effect);
    const Picture png = ThroughPng(MiddleFrame(effect), "effect" + std::to_string(effect));
    const uint32_t newBlue = NewPixel(10, 10) & 0xFF, oldBlue = OldPixel(10, 10) & 0xFF;
    // Adding 128 before dividing rounds to the nearest value. With a new blue of 230 and an old
    // blue of 0, level 96 would give (230 * 160 + 128) / 256 = 144.
    EXPECT_EQ(png.Pixel(10, 10) & 0xFF,
              (newBlue * uint32_t(256 - level) + oldBlue * uint32_t(level) + 128) / 256);
  }
}

// These wipes share numbers with the effects above but are drawn by WipeSequence, so they have
// probes of their own: 21, for example, looks for the old picture at x = 10 and not at x = 50.
TEST_F(TransitionMiddleFrameTest, StandardWipes) {
  const MiddleRow rows[] = {
      {1, {N(100, 240), O(500, 240)}},  {2, {N(320, 100), O(320, 400)}},
      {3, {N(100, 100), O(500, 400)}},  {4, {N(500, 100), O(100, 400)}},
      {5, {N(500, 400), O(100, 100)}},  {6, {N(100, 400), O(500, 100)}},
      {7, {N(20, 20), N(620, 460), O(320, 240)}},
      {8, {N(160, 120), O(320, 240)}},  {21, {N(320, 240), O(10, 240)}},
      {22, {N(320, 240), O(320, 10)}},  {23, {N(320, 50), O(320, 400)}},
      {24, {N(620, 240), O(10, 240)}},  {25, {N(320, 450), O(320, 50)}},
      {26, {N(10, 240), O(630, 240)}},  {41, {N(50, 50), O(600, 450)}},
      {42, {N(600, 50), O(50, 450)}},   {45, {N(320, 240), O(10, 10)}},
      {46, {N(320, 240), O(630, 10)}},  {101, {N(320, 240), O(10, 10)}},
      {102, {N(320, 240), O(10, 10)}},  {119, {N(320, 240), O(10, 10)}},
      {120, {N(320, 240), O(10, 10)}},  {121, {N(320, 240), O(10, 10)}},
      {201, {N(500, 100), O(100, 240)}},
      {202, {N(400, 400), O(320, 100)}},
      {203, {N(100, 240), O(500, 240)}},
      {204, {N(320, 100), O(320, 400)}},
      {205, {N(500, 100), N(100, 400), O(100, 100), O(500, 400)}},
      {206, {N(500, 400), N(100, 100), O(500, 100), O(100, 400)}},
      {207, {N(330, 10), O(600, 20)}},
      {301, {N(40, 30), O(40, 450)}},
      {302, {N(30, 40), O(600, 40)}},
  };
  for (const MiddleRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "wipe " << r.effect);
    WipeSequence wipe;
    // Fatal on failure, since without a sequence there are no images for the checks below to read.
    ASSERT_EQ(wipe.Make(r.effect, from, to, 48), "");
    wipe.Frame = 0;
    EXPECT_TRUE(SamePixels(wipe.Image(), from));
    wipe.Frame = 47;
    EXPECT_TRUE(SamePixels(wipe.Image(), to));
    // Of 48 frames, 0 must be the untouched old picture and 47 the finished new one, which puts 23
    // just before the midpoint. Going back to it from 47 also shows that an image depends on Frame
    // alone and not on the frames asked for earlier.
    wipe.Frame = 23;
    ExpectProbes(ThroughPng(wipe.Image(), "wipe" + std::to_string(r.effect)), r.probes);
  }
}

// Two failures are told apart by their text: a number with no wipe, and a wipe that cannot be
// built from its input. A single frame belongs to the second kind, as it cannot be both the old
// picture at the start and the new one at the end. After a failure the image is null.
TEST_F(TransitionMiddleFrameTest, WipesWeDoNotDrawGiveNoSequence) {
  WipeSequence wipe;
  EXPECT_EQ(wipe.Make(999, from, to, 48), "QTE Nil");
  EXPECT_TRUE(wipe.Image().IsNull());
  EXPECT_EQ(wipe.Make(1, from, Picture(), 48), "SeqQT Nil");
  EXPECT_EQ(wipe.Make(1, from, to, 1), "SeqQT Nil");
  EXPECT_FALSE(WipeSequence::Knows(0));
  EXPECT_TRUE(WipeSequence::Knows(207));
}

// Runs the window's own start, frame and end calls in order but without its clock. One window
// serves all the effects, so anything left over from one transition would disturb the next. The
// last number, 9, has no row in the tables above and must still end on the new picture.
TEST_F(TransitionMiddleFrameTest, EveryTransitionEndsOnTheNewPicture) {
  const int32_t effects[] = {1,   2,   3,   4,   5,   6,   7,   8,   21,  22,  23,  24,
                             25,  26,  81,  82,  83,  84,  91,  92,  93,  94,  101, 102,
                             119, 120, 169, 201, 202, 203, 204, 205, 206, 207, 391, 601,
                             602, 611, 612, 613, 614, 701, 702, 703, 704, 705, 709, 9};
  WinMain window;
  for (int32_t effect : effects) {
    SCOPED_TRACE(testing::Message() << "effect " << effect);
    Globals::MGW = from;
    Picture end = to;
    window.mDrawStart(effect, Globals::MGW, end, 0);
    // The frame count is set up by mDrawStart, so it can be read only after that call.
    for (int32_t n = 0; n < window.TIME.mCntMax; ++n) window.DrawTransitionFrame(n);
    window.EndTransitionPicture();
    // An effect number of 0 shows that the sequence was released and the window is ready for
    // another start.
    EXPECT_EQ(window.SeqVK->Efx, 0);
    EXPECT_TRUE(SamePixels(Globals::MGW, to));
  }
}

}  // namespace transitionmiddleframetest
}  // namespace
