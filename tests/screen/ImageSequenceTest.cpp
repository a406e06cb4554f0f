/*
 * Checks how a sequence gains frames, which one it shows, and how opacity and mask reach the drawn
 * picture. A successful AddRect or AddImg returns an empty string and makes the new frame current;
 * a refused one returns an error text. Each test builds its own sequence, and setup calls are
 * asserted so that a failed add stops the test before a frame is indexed.
 */
#include "screen/ImageSequence.h"

#include <gtest/gtest.h>

#include "support/ScreenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace imagesequencetest {

using platform::Picture;
using testsupport::Argb;
using testsupport::kRed;
using testsupport::kWhite;

TEST(ImageSequenceTest, AnEmptySequenceHasNothingToShow) {
  ImageSequence seq;
  EXPECT_EQ(seq.GetPic(), nullptr);
  EXPECT_EQ(seq.iMax(), -1);
  EXPECT_EQ(seq.Width(), 0);
  EXPECT_EQ(seq.Height(), 0);
}

TEST(ImageSequenceTest, FramesThatCannotBeMadeAreNamedAndChangeNothing) {
  ImageSequence seq;
  ASSERT_EQ(seq.AddRect(2, 2, false), "");
  EXPECT_EQ(seq.AddRect(0, 5, false), "画像メモリ確保失敗(ImageSeq.AddRect:0x5)");
  EXPECT_EQ(seq.AddRect(3, -1, true), "画像メモリ確保失敗(ImageSeq.AddRect:3x-1)");
  EXPECT_EQ(seq.AddImg(Picture(), "a.png", false), "画像メモリ確保失敗(ImageSeq.AddImage:a.png)");
  // A sheet one pixel wide has no halves.
  EXPECT_EQ(seq.AddImg(Picture::Create(1, 4, kRed), "b.png", true),
            "画像メモリ確保失敗(ImageSeq.AddImage:b.png)");
  // iMax is the last index, not a count: 0 means the first rectangle is still the one frame, where
  // -1 would mean none.
  EXPECT_EQ(seq.iMax(), 0);
  EXPECT_EQ(seq.Idx, 0);
}

TEST(ImageSequenceTest, AddedFramesAreShownAndTheSizeIsFrameZeros) {
  ImageSequence seq;
  ASSERT_EQ(seq.AddRect(4, 3, false), "");
  ASSERT_EQ(seq.AddImg(Picture::Create(9, 7, kRed), "r.png", false), "");
  EXPECT_EQ(seq.Idx, 1);
  EXPECT_EQ(seq.Width(), 4);
  EXPECT_EQ(seq.Height(), 3);
  ASSERT_NE(seq.GetPic(), nullptr);
  // Pixel (8, 6) is the last of the 9 x 7 picture and lies outside frame 0's 4 x 3, so it shows
  // that GetPic follows Idx while the size does not.
  EXPECT_EQ(seq.GetPic()->Pixel(8, 6), Argb(kRed));
  EXPECT_TRUE(seq.Pct[1].pAll.IsNull()) << "an opaque frame without mask is drawn as it is";
}

TEST(ImageSequenceTest, MaskedRectangleTakesTheOpacityAndAFillKeepsTheMask) {
  ImageSequence seq;
  seq.Opa = 128;
  ASSERT_EQ(seq.AddRect(200, 100, true), "");
  // This reference holds only while no frame is added or removed; FillRect changes the frame in
  // place.
  const PictureEx& frame = seq.Pct[0];
  EXPECT_EQ(frame.fRaw, "f:000000");
  EXPECT_EQ(frame.pAch.Pixel(199, 99), Argb({128, 128, 128}));
  EXPECT_EQ(seq.GetPic(), &frame.pAll);
  seq.FillRect(kRed, 0);
  EXPECT_EQ(frame.fRaw, "f:FF0000");
  EXPECT_EQ(frame.pRaw.Pixel(0, 0), Argb(kRed));
  EXPECT_EQ(frame.pAch.Pixel(0, 0), Argb({128, 128, 128}));
  seq.FillRect(kWhite, 1);  // no such frame
  seq.FillRect(kWhite, -1);
  EXPECT_EQ(frame.fRaw, "f:FF0000");
}

TEST(ImageSequenceTest, ClearKeepsTheOpacityForLaterFrames) {
  ImageSequence seq;
  seq.Opa = 60;
  ASSERT_EQ(seq.AddRect(2, 2, false), "");
  seq.Clear();
  EXPECT_EQ(seq.iMax(), -1);
  EXPECT_EQ(seq.Idx, -1);
  EXPECT_EQ(seq.Opa, 60);
  ASSERT_EQ(seq.AddRect(2, 2, false), "");
  // White through black at opacity 60 leaves 255 * 60 / 255 = 60 in each channel.
  EXPECT_EQ(testsupport::ShownOver(seq, kWhite).Pixel(1, 1), Argb({60, 60, 60})) << "black at 60";
}

}  // namespace imagesequencetest
}  // namespace
