#include "screen/ObjCursor.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "screen/GraphicsObject.h"
#include "support/Colours.h"
#include "support/PictureFiles.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace objcursortest {

using platform::Color;

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

class ObjCursorTest : public testsupport::FilesFixture {
 protected:
  ObjCursor cursor;
};

// Size 24: a 48 x 192 sheet; the triangle of frame k - 1 points at row 24k - 3, its widest row
// (23 pixels from column 0) twelve rows higher.
TEST(OffCursor, TheBuiltInSheetBlinksATriangleWithAShadow) {
  const platform::Picture sheet = GraphicsObject::OffCursor(24);
  ASSERT_EQ(sheet.Width(), 48);
  ASSERT_EQ(sheet.Height(), 192);
  const int greys[8] = {102, 0, 17, 51, 85, 153, 238, 255};
  for (int frame = 0; frame < 8; ++frame) {
    const int top = frame * 24;
    const int wide = top + 24 - 3 - 11;  // the widest row
    const uint32_t glyph = frame < 7 ? kOpaqueWhite : kOpaqueBlack;
    const int grey = greys[frame];
    const uint32_t greyArgb = 0xFF000000u | uint32_t(grey) * 0x010101u;
    SCOPED_TRACE(frame);
    EXPECT_EQ(sheet.Pixel(11, wide), glyph);             // image column
    EXPECT_EQ(sheet.Pixel(11, top + 1), kOpaqueBlack);   // above the glyph
    EXPECT_EQ(sheet.Pixel(24 + 11, wide), greyArgb);     // its mask
    EXPECT_EQ(sheet.Pixel(24 + 11, top + 1), kOpaqueWhite);
    // The shadow: one pixel right of the widest row's end, in the frame's grey.
    EXPECT_EQ(sheet.Pixel(24 + 23, wide + 1), greyArgb);
    EXPECT_EQ(sheet.Pixel(23, wide + 1), kOpaqueBlack);
  }
}

TEST(OffCursor, NoSheetForASizeBelowOne) {
  EXPECT_TRUE(GraphicsObject::OffCursor(0).IsNull());
  EXPECT_TRUE(GraphicsObject::OffCursor(-3).IsNull());
}

TEST(OffCursor, TinySizesStayInsideTheirFrames) {
  for (int s : {1, 2, 3}) {
    const platform::Picture sheet = GraphicsObject::OffCursor(s);
    ASSERT_EQ(sheet.Height(), 8 * s);
    // The last frame shows nothing: its mask column is all white.
    for (int y = 7 * s; y < 8 * s; ++y) {
      for (int x = s; x < 2 * s; ++x) EXPECT_EQ(sheet.Pixel(x, y), kOpaqueWhite) << s;
    }
  }
}

TEST_F(ObjCursorTest, TheBuiltInCursorHasEightFramesOfTheFontSize) {
  cursor.Maximum = 3;
  cursor.Interval = 50;
  ASSERT_EQ(cursor.Construct(24), "");
  EXPECT_EQ(cursor.Maximum, 8);
  EXPECT_EQ(cursor.Interval, 8);
  ASSERT_EQ(cursor.Frames.size(), 8u);
  EXPECT_FALSE(cursor.IsNil());
  const PictureEx& frame1 = cursor.Frames[1];
  EXPECT_EQ(frame1.pAll.Width(), 24);
  EXPECT_EQ(frame1.pAll.Height(), 24);
  EXPECT_EQ(frame1.pAll.Pixel(11, 10), kOpaqueWhite);
  EXPECT_EQ(frame1.pAll.MaskAt(11, 10), 0);    // frame 1: fully shown
  EXPECT_EQ(cursor.Frames[0].pAll.MaskAt(11, 10), 102);
  EXPECT_EQ(frame1.pAll.MaskAt(11, 1), 255);   // around the glyph: transparent
  EXPECT_EQ(cursor.OffBG.Width(), 24);
  EXPECT_EQ(cursor.OffTmp.Height(), 24);
}

// The built-in sheet is 2 x 8 font sizes, and the font size is the scenario's or a save's:
// the sheet keeps to the pixel bound of boxes, its frames no larger than 1024 on a screen of
// at most 4096 x 4096 pixels, rather than taking gigabytes or ending the game.
TEST_F(ObjCursorTest, TheBuiltInSheetKeepsToThePixelBound) {
  for (const int32_t size : {1025, 65535, INT32_MAX}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(cursor.Construct(size), "");
    EXPECT_EQ(cursor.FrameWidth(), 1024);
    EXPECT_EQ(cursor.FrameHeight(), 1024);
    EXPECT_EQ(cursor.Frames.size(), 8u);
  }
  ASSERT_EQ(cursor.Construct(300), "");
  EXPECT_EQ(cursor.FrameWidth(), 300);
}

// Each frame stays at least one refresh of a 60 Hz screen: a frame time of 0 or below would
// redraw the cursor as fast as the machine can.
TEST_F(ObjCursorTest, AFrameLastsAtLeastOneScreenRefresh) {
  struct Case {
    int32_t interval, ms;
  };
  for (const Case c : {Case{INT32_MIN, 16}, Case{-3, 16}, Case{0, 16}, Case{1, 16}, Case{2, 20},
                       Case{8, 80}, Case{INT32_MAX, INT32_MAX}}) {
    cursor.Interval = c.interval;
    EXPECT_EQ(cursor.FrameTime(), c.ms) << c.interval;
  }
}

// A 40 x 100 sheet of 3 frames: 20 x 33 each, the last row unused.
TEST_F(ObjCursorTest, ASheetIsCutIntoMaximumRowsOfImageAndMask) {
  testsupport::PictureFolder data(files);
  platform::Picture sheet = platform::Picture::Create(40, 100, {0, 0, 0});
  const Color rows[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int i = 0; i < 3; ++i) {
    sheet.FillRect(0, 33 * i, 20, 33, rows[i]);
    sheet.FillRect(20, 33 * i, 20, 33, {uint8_t(10 * (i + 1)), uint8_t(10 * (i + 1)), uint8_t(10 * (i + 1))});
  }
  sheet.FillRect(0, 99, 40, 1, {255, 255, 255});
  data.Put("cur.png", sheet);
  cursor.FileName = "cur.png";
  cursor.Maximum = 3;
  cursor.Interval = 5;
  ASSERT_EQ(cursor.Construct(24), "");
  EXPECT_EQ(cursor.Maximum, 3);
  EXPECT_EQ(cursor.Interval, 5);
  ASSERT_EQ(cursor.Frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const platform::Picture& f = cursor.Frames[size_t(i)].pAll;
    EXPECT_EQ(f.Width(), 20);
    EXPECT_EQ(f.Height(), 33);
    const Color c = rows[i];
    EXPECT_EQ(f.Pixel(19, 32) | 0xFF000000u, testsupport::Argb(c));
    EXPECT_EQ(f.MaskAt(0, 32), 10 * (i + 1));
  }
}

TEST_F(ObjCursorTest, FailuresLeaveNoFrames) {
  testsupport::PictureFolder data(files);
  data.Put("cur.png", platform::Picture::Create(40, 100, {0, 0, 0}));
  ASSERT_EQ(cursor.Construct(24), "");
  struct Case { std::string file; int32_t maximum; int32_t size; std::string want; };
  const Case cases[] = {
      {"missing.png", 3, 24, "画像メモリ確保失敗(Cursor.New:missing.png)"},
      {"cur.png", 0, 24, "画像メモリ確保失敗(Cursor.GWorld)"},
      {"cur.png", -2, 24, "画像メモリ確保失敗(Cursor.GWorld)"},
      {"cur.png", 101, 24, "画像メモリ確保失敗(Cursor.GWorld)"},  // frames of height 0
      {"", 8, 0, "画像メモリ確保失敗(Cursor.TmpGWorld)"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(cursor.Construct(24), "");  // frames to lose
    cursor.FileName = c.file;
    cursor.Maximum = c.maximum;
    EXPECT_EQ(cursor.Construct(c.size), c.want) << c.file << " " << c.maximum;
    EXPECT_TRUE(cursor.IsNil());
    cursor.FileName.clear();
  }
}

// Every frame costs pictures of its own, however small: a sheet cut into more than 1024
// frames is refused at once, as a count the sheet has no rows for is, and the cursor is left
// without frames.
TEST_F(ObjCursorTest, AFrameCountPastTheBoundMakesNoFrames) {
  testsupport::PictureFolder data(files);
  data.Put("tall.png", platform::Picture::Create(16, 1025, {0, 0, 0}));
  cursor.FileName = "tall.png";
  struct Case {
    int32_t count;
    bool made;
  };
  for (const Case c : {Case{1024, true}, Case{1025, false}, Case{1000000, false}, Case{3, true},
                       Case{65535, false}, Case{0, false}}) {
    SCOPED_TRACE(c.count);
    cursor.Maximum = c.count;
    const std::string error = cursor.Construct(24);
    if (c.made) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(cursor.Frames.size(), size_t(c.count));
    } else {
      EXPECT_EQ(error, "画像メモリ確保失敗(Cursor.GWorld)");
      EXPECT_TRUE(cursor.IsNil());
      EXPECT_TRUE(cursor.OffBG.IsNull());
    }
  }
  cursor.Maximum = 1024;
  ASSERT_EQ(cursor.Construct(24), "");
  EXPECT_EQ(cursor.FrameWidth(), 8);
  EXPECT_EQ(cursor.FrameHeight(), 1);
  // Refused before the sheet is read: a sheet that is not there is not even looked for.
  cursor.FileName = "missing.png";
  cursor.Maximum = 1025;
  EXPECT_EQ(cursor.Construct(24), "画像メモリ確保失敗(Cursor.GWorld)");
  cursor.Maximum = 4;
  EXPECT_EQ(cursor.Construct(24), "画像メモリ確保失敗(Cursor.New:missing.png)");
}

}  // namespace objcursortest
}  // namespace
