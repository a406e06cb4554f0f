// Where the glyphs that vertical text moves or replaces stand, by the pixels they draw: small
// kana, commas and full stops in the upper right of their cell, and the dash that Japanese
// input gives drawn as one vertical stroke whichever encoding its scenario file was saved in.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/TextFile.h"
#include "lib/FontsLib.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/TextPainter.h"
#include "screen/TextDraw.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"
#include "support/TempDir.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace verticalglyphinktest {

using platform::Color;
using platform::Picture;
using namespace TextRenderingLib;

constexpr const char* kFont = "IPAGothic";
const Color kBackground{0, 0, 0};
const Color kInk{255, 255, 255};

// The smallest box of pixels that are not the background; right and bottom excluded.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool Empty() const { return right <= left; }
};

Box InkOf(const Picture& p) {
  const uint32_t background = p.Pixel(0, 0);
  Box ink;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      if (p.Pixel(x, y) == background) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

// One character laid out as vertical text of the size, as the direction command leaves the
// style, and drawn plain; `cell` is the square the layout gives it, ending at the bottom of
// its cell.
struct Drawn {
  Picture picture;
  Box cell;
};

Drawn DrawVertical(std::string_view text, int32_t size) {
  CSStext style;
  CSSInitialize(style);
  style.Dir = 1;
  style.AlignV = 0;
  style.fSize = size;
  style.lHeight = size;
  style.fStyle = 0;
  style.fColor = kInk;
  const int32_t side = size * 3;
  TextSequence seq = TSeqNew(style, kFont);
  TSeqApd(seq, style, text);
  TSeqCalcPos(seq, style, "", side, side);
  Drawn d{Picture::Create(side, side, kBackground), {}};
  platform::TextPainter g(d.picture);
  g.TextFont = kFont;
  for (StyledChar& c : seq.Char) DrawStrTo(g, c, 1, 0, 0);
  const StyledChar& c = seq.Char.front();
  d.cell = {c.DrawX, c.DrawY - c.TextSize, c.DrawX + c.TextSize, c.DrawY};
  return d;
}

class VerticalGlyphInk : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FontsLib::InitFontsLib(), ""); }
  void TearDown() override { FontsLib::CloseFontsLib(); }
};

// Small kana stand where a vertical font puts them: in the upper right of their cell, nearer
// its top than its bottom and nearer its right than its left, as do the comma and full stop.
TEST_F(VerticalGlyphInk, SmallKanaCommasAndFullStopsStandInTheUpperRightOfTheirCell) {
  for (int32_t size : {24, 48}) {
    for (std::string_view ch : {"ぁ", "っ", "ャ", "ョ", "、", "。"}) {
      const Drawn d = DrawVertical(ch, size);
      const Box ink = InkOf(d.picture);
      const std::string what = std::string(ch) + " at size " + std::to_string(size);
      ASSERT_FALSE(ink.Empty()) << what;
      EXPECT_GE(ink.top, d.cell.top) << what << " reaches above its cell";
      EXPECT_LE(ink.right, d.cell.right) << what << " reaches right of its cell";
      EXPECT_LT(ink.top - d.cell.top, d.cell.bottom - ink.bottom) << what << " stands low";
      EXPECT_LT(d.cell.right - ink.right, ink.left - d.cell.left) << what << " stands left";
    }
  }
}

// "―" (U+2015, what Japanese input gives) and the Shift_JIS dash 81 5C are one text: read from
// a UTF-8 file and from a Shift_JIS file, the line draws the same pixels, a vertical stroke.
TEST_F(VerticalGlyphInk, TheDashOfAUtf8FileDrawsAsTheSameDashOfAShiftJisFile) {
  testsupport::TempDir dir;
  dir.Write(std::filesystem::path("data") / "utf8.txt", "VlkrUTF8\n\u2015\n");
  dir.Write(std::filesystem::path("data") / "sjis.txt", "VlkrSJIS\n\x81\x5C\n");
  const platform::FolderItem data{dir.Path() / "data"};
  const std::optional<TextFile> utf8 = TextFile::OpenTxt("utf8.txt", data);
  const std::optional<TextFile> sjis = TextFile::OpenTxt("sjis.txt", data);
  ASSERT_TRUE(utf8 && sjis);
  ASSERT_EQ(utf8->Line.size(), 1u);
  ASSERT_EQ(sjis->Line.size(), 1u);
  for (int32_t size : {24, 48}) {
    const Drawn fromUtf8 = DrawVertical(utf8->Line[0], size);
    const Drawn fromSjis = DrawVertical(sjis->Line[0], size);
    const Box ink = InkOf(fromUtf8.picture);
    ASSERT_FALSE(ink.Empty()) << size;
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left)) << "not upright at " << size;
    bool same = true;
    for (int y = 0; y < fromUtf8.picture.Height() && same; ++y) {
      for (int x = 0; x < fromUtf8.picture.Width() && same; ++x) {
        same = fromUtf8.picture.Pixel(x, y) == fromSjis.picture.Pixel(x, y);
      }
    }
    EXPECT_TRUE(same) << "the two files draw their dash differently at " << size;
  }
}

}  // namespace verticalglyphinktest
}  // namespace
