/*
 * Checks how an icon is loaded, split into image and mask, and emptied. Load reads Trsp at the
 * time of the call, so a test that wants a mask sets the flag first. Every test starts from the
 * same sheet on disk and a new icon.
 */
#include "screen/LpIcon.h"

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "support/PictureFiles.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace lpicontest {

class LpIconTest : public testsupport::FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    // The sheet is 64 x 32: a red left half and a right half of grey 90, so a masked load gives
    // width 32 and a plain one 64.
    data.Put("face.png", testsupport::SplitSheet(32, 32, {255, 0, 0}, 90));
  }

  testsupport::PictureFolder data{files};
  LpIcon icon;
};

TEST_F(LpIconTest, AMaskedIconIsTheLeftHalfThroughTheRightHalf) {
  icon.Trsp = true;
  ASSERT_EQ(icon.Load("face.png"), "");
  EXPECT_EQ(icon.Img.Width(), 32);
  EXPECT_EQ(icon.Img.Height(), 32);
  EXPECT_EQ(icon.Img.Pixel(31, 0), 0xFFFF0000u);
  EXPECT_EQ(icon.Img.MaskAt(31, 31), 90);
  EXPECT_EQ(icon.File, "face.png");
  // The split happens when loading, not when the flag changes.
  icon.Trsp = false;
  EXPECT_EQ(icon.Img.Width(), 32);
}

TEST_F(LpIconTest, APlainIconIsTheWholePictureWithoutMask) {
  ASSERT_EQ(icon.Load("face.png"), "");
  EXPECT_EQ(icon.Img.Width(), 64);
  EXPECT_FALSE(icon.Img.HasMask());
  EXPECT_TRUE(icon.Mask.IsNull());
}

TEST_F(LpIconTest, AFailedLoadLeavesNoIconButKeepsPlaceAndFlag) {
  icon.Trsp = true;
  icon.Left = 4;
  icon.Top = 5;
  ASSERT_EQ(icon.Load("face.png"), "");
  // The good load before this one matters: it gives the failing load a picture and a name to drop.
  EXPECT_EQ(icon.Load("gone.png"), "画像 gone.png が開けません(2)");
  EXPECT_TRUE(icon.Img.IsNull());
  EXPECT_EQ(icon.File, "");
  EXPECT_EQ(icon.Left, 4);
  EXPECT_EQ(icon.Top, 5);
  EXPECT_TRUE(icon.Trsp);
}

TEST_F(LpIconTest, ClearResetsWhatNilKeeps) {
  icon.Trsp = true;
  icon.Left = 4;
  icon.Top = 5;
  ASSERT_EQ(icon.Load("face.png"), "");
  icon.mNil();
  EXPECT_TRUE(icon.Img.IsNull());
  EXPECT_EQ(icon.File, "");
  EXPECT_EQ(icon.Left, 4);
  EXPECT_TRUE(icon.Trsp);
  // Loads again because mNil dropped the picture, so that Clear has one to remove.
  ASSERT_EQ(icon.Load("face.png"), "");
  icon.Clear();
  EXPECT_TRUE(icon.Img.IsNull());
  EXPECT_EQ(icon.Left, 0);
  EXPECT_EQ(icon.Top, 0);
  EXPECT_FALSE(icon.Trsp);
}

}  // namespace lpicontest
}  // namespace
