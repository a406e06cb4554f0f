// The click-wait cursor: where it is placed for a page, and drawing and erasing it over the
// background it saved.
#include <gtest/gtest.h>

#include <string>

#include "platform/Picture.h"
#include "screen/ScreenMgr.h"
#include "support/ScreenFixture.h"

namespace {

using platform::Color;
using Pic = platform::Picture;
using testsupport::Argb;

constexpr Color kScreen{50, 50, 50};

class ScreenMgrCursorTest : public testsupport::ScreenFixture {
 protected:
  // The body window as a drawn frame of w by h at (left, top).
  ObjTxtLayer& Body(int32_t w, int32_t h, int32_t left, int32_t top) {
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:" + std::to_string(w) + "," + std::to_string(h);
    EXPECT_EQ(body.mNew(), "");
    body.Left = left;
    body.Top = top;
    return body;
  }
  // Frames of 16 x 16 (the built-in sheet), or 16 x 24 cut from a sheet of two frames.
  void CursorFrames(int32_t h) {
    ObjCursor& cur = screen.Cur;
    if (h == 16) {
      cur.FileName = "";
    } else {
      Picture("cur.ppm", testsupport::Plain(32, 2 * h, Color{255, 255, 255}));
      cur.FileName = "cur.ppm";
      cur.Maximum = 2;
    }
    ASSERT_EQ(cur.Construct(16), "");
    ASSERT_EQ(cur.FrameHeight(), h);
  }
};

TEST_F(ScreenMgrCursorTest, TheCursorStandsAfterTheTextOrInTheCorner) {
  struct Case {
    const char* what;
    int32_t dir, place, alignH;
    int32_t ptrX, ptrY, lineWidth;
    int32_t frameHeight;
    int32_t left, top;  // expected, on the screen
  };
  // Body window 200 x 400 at (20, 300); paddings left 10, top 7, right 4, bottom 12.
  const Case cases[] = {
      {"after the text", 0, 0, 1, 120, 80, 401, 16, 150, 364},
      {"centred line", 0, 0, 0, 120, 80, 401, 16, 290, 364},
      {"line at the end", 0, 0, 2, 120, 80, 401, 16, 431, 364},
      // A line one pixel too long: half of -1 drops towards zero.
      {"centred, overfull", 0, 0, 0, 120, 80, 119, 16, 150, 364},
      {"vertical after the text", 1, 0, 2, 60, 150, 100, 24, 170, 407},
      {"vertical corner", 1, 1, 2, 60, 150, 100, 24, 30, 664},
      {"horizontal corner", 0, 1, 0, 60, 150, 100, 24, 200, 664},
  };
  Pic shot = Pic::Create(800, 800, kScreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjTxtLayer& body = Body(200, 400, 20, 300);
    body.CSS.Dir = c.dir;
    body.CSS.AlignH = c.alignH;
    body.CSS.pLeft = 10;
    body.CSS.pTop = 7;
    body.CSS.pRight = 4;
    body.CSS.pBottom = 12;
    body.Seq.PtrX = c.ptrX;
    body.Seq.PtrY = c.ptrY;
    body.Seq.LineWidth = c.lineWidth;
    CursorFrames(c.frameHeight);
    screen.Cur.Place = c.place;
    // The background under the cursor's place is saved.
    shot.FillRect(c.left, c.top, 1, 1, Color{1, 2, 3});
    screen.CurSetPos(shot);
    EXPECT_EQ(screen.Cur.Left, c.left);
    EXPECT_EQ(screen.Cur.Top, c.top);
    EXPECT_EQ(screen.Cur.OffBG.Pixel(0, 0), Argb({1, 2, 3}));
    EXPECT_EQ(screen.Cur.OffBG.Pixel(1, 1), Argb(kScreen));
    shot.FillRect(c.left, c.top, 1, 1, kScreen);
  }
}

TEST_F(ScreenMgrCursorTest, AFrameIsDrawnOverTheSavedBackgroundAndFrameMinusOneErasesIt) {
  ObjCursor& cur = screen.Cur;
  Pic shot = Pic::Create(40, 40, kScreen);
  Pic window = Pic::Create(60, 60, Color{0, 0, 0});
  // Without frames nothing is drawn.
  cur.Draw(1, &shot, &window, 0, 0);
  EXPECT_EQ(shot.Pixel(13, 12), Argb(kScreen));

  ASSERT_EQ(cur.Construct(8), "");
  cur.Left = 10;
  cur.Top = 10;
  cur.SetBG(shot);
  // Frame 1 is the opaque white triangle, its widest row two rows into the frame.
  cur.Draw(1, &shot, &window, 3, 4);
  EXPECT_EQ(cur.Count, 1);
  EXPECT_EQ(shot.Pixel(13, 12), Argb({255, 255, 255}));
  EXPECT_EQ(shot.Pixel(13, 10), Argb(kScreen));
  EXPECT_EQ(window.Pixel(16, 16), Argb({255, 255, 255}));
  EXPECT_EQ(window.Pixel(16, 14), Argb(kScreen));
  // Frames are composed over the background, never over the frame drawn before.
  cur.Draw(7, &shot, nullptr, 0, 0);  // the empty frame
  EXPECT_EQ(shot.Pixel(13, 12), Argb(kScreen));
  cur.Draw(5, &shot, nullptr, 0, 0);
  EXPECT_EQ(cur.Count, 5);
  cur.Draw(-1, &shot, nullptr, 0, 0);
  EXPECT_EQ(cur.Count, 0);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(shot.Pixel(x, y), Argb(kScreen)) << x << "," << y;
  }
  // A frame the cursor does not have erases as well.
  cur.Draw(1, &shot, nullptr, 0, 0);
  cur.Draw(8, &shot, nullptr, 0, 0);
  EXPECT_EQ(cur.Count, 0);
  EXPECT_EQ(shot.Pixel(13, 12), Argb(kScreen));
}

}  // namespace
