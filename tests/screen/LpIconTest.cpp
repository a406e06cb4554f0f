#include "screen/LpIcon.h"

#include <gtest/gtest.h>

#include "support/ScreenFixture.h"

namespace {

using namespace testsupport;

class LpIconTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Left half green, right half a mask: top rows opaque, the rest clear.
    Picture("face.ppm", Ppm(64, 32, [](int x, int y) {
              if (x < 32) return kGreen;
              return y < 8 ? kBlack : kWhite;
            }));
    Picture("odd.ppm", Plain(5, 2, kGreen));
  }
};

TEST_F(LpIconTest, AMaskedIconIsTheLeftHalfThroughTheRightHalf) {
  LpIcon icon;
  icon.Trsp = true;
  ASSERT_EQ(icon.Load("face.ppm"), "");
  EXPECT_EQ(icon.File, "face.ppm");
  EXPECT_EQ(icon.Img.Width(), 32);
  EXPECT_EQ(icon.Img.Height(), 32);
  EXPECT_EQ(icon.Img.Pixel(31, 31), Argb(kGreen));
  EXPECT_EQ(icon.Img.MaskAt(0, 7), 0);
  EXPECT_EQ(icon.Img.MaskAt(0, 8), 255);

  ASSERT_EQ(icon.Load("odd.ppm"), "");
  EXPECT_EQ(icon.Img.Width(), 2) << "the odd last column belongs to neither half";
}

TEST_F(LpIconTest, AnIconWithoutMaskIsTheWholePicture) {
  LpIcon icon;
  ASSERT_EQ(icon.Load("face.ppm"), "");
  EXPECT_EQ(icon.Img.Width(), 64);
  EXPECT_FALSE(icon.Img.HasMask());
  icon.Trsp = true;  // too late: only a load splits
  EXPECT_EQ(icon.Img.Width(), 64);
}

TEST_F(LpIconTest, AFailedLoadLeavesNoIcon) {
  LpIcon icon;
  icon.Left = 3;
  icon.Trsp = true;
  ASSERT_EQ(icon.Load("face.ppm"), "");
  EXPECT_EQ(icon.Load("none.ppm"), "画像 none.ppm が開けません(2)");
  EXPECT_TRUE(icon.Img.IsNull());
  EXPECT_EQ(icon.File, "");
  EXPECT_EQ(icon.Left, 3);
  EXPECT_TRUE(icon.Trsp);

  Picture("thin.ppm", Plain(1, 4, kGreen));
  EXPECT_EQ(icon.Load("thin.ppm"), "画像メモリ確保失敗(Icon.Load:thin.ppm)");
  EXPECT_TRUE(icon.Img.IsNull());
}

TEST_F(LpIconTest, NilKeepsThePlaceAndClearDoesNot) {
  LpIcon icon;
  icon.Left = 4;
  icon.Top = 5;
  icon.Trsp = true;
  ASSERT_EQ(icon.Load("face.ppm"), "");
  icon.mNil();
  EXPECT_TRUE(icon.Img.IsNull());
  EXPECT_EQ(icon.File, "");
  EXPECT_EQ(icon.Left, 4);
  EXPECT_TRUE(icon.Trsp);
  icon.Clear();
  EXPECT_EQ(icon.Left, 0);
  EXPECT_EQ(icon.Top, 0);
  EXPECT_FALSE(icon.Trsp);
}

}  // namespace
