// A page of horizontal and a page of vertical Japanese text laid out and drawn into screen-sized
// pictures, as a message window draws them, and written out as PNG files beside the test
// program for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/FontsLib.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "platform/TextPainter.h"
#include "screen/TextDraw.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"
#include "support/TempDir.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace renderpagetest {

using platform::Color;
using platform::Picture;
using namespace TextRenderingLib;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kPadding = 30;
constexpr const char* kFont = "IPAGothic";
const Color kBackground{32, 48, 96};
const Color kWhite{255, 255, 255};
const Color kYellow{255, 224, 64};
const Color kBlack{0, 0, 0};
const Color kRed{160, 0, 0};

// One piece of the scenario's text in its own colour, style and shadow colour: plain text
// ("/" for a line break) or "base:ruby".
struct Piece {
  const char* text;
  bool ruby = false;
  Color colour = kWhite;
  int32_t style = 1;
  Color shadow = kBlack;
};

// Ruby stands above a horizontal line and right of a vertical one, so on the first line it
// would reach into the padding, and a ruby whose base is split over two lines runs on past the
// end of the first; this page has neither, to show that nothing else leaves the text box.
const std::vector<Piece> kPage = {
    {"「こんにちは。今日はいい天気ですね」と、/"},
    {"ぼくの"},
    {"彼女:かのじょ", true},
    {"は窓の外を見ながら言った。"},
    {"……そうだね、ちょっと散歩にでも行こうか。", false, kYellow, 2, kRed},
    {"/"},
    {"紫陽花:あじさい", true, kWhite, 2},
    {"の咲く小道を抜けると、古びた"},
    {"神社:じんじゃ", true, kYellow},
    {"が見えてくる。（ほんの少しだけ寄っていこう）——そう言いかけて、やめた。", false, kWhite, 0},
    {"/"},
    {"ラーメン：うどん；そば", false, kWhite, 2},
};

CSStext PageStyle(int32_t dir) {
  CSStext style;
  CSSInitialize(style);
  style.Dir = dir;
  style.AlignV = dir == 1 ? 0 : 2;  // as the direction command sets it
  style.pTop = style.pBottom = style.pLeft = style.pRight = kPadding;
  return style;
}

TextSequence PageText(CSStext& style) {
  TextSequence seq = TSeqNew(style, kFont);
  for (const Piece& p : kPage) {
    seq.TmpColor = p.colour;
    style.fStyle = p.style;
    style.fShadow = p.shadow;
    if (p.ruby) {
      TSeqApdRb(seq, style, p.text);
    } else {
      TSeqApd(seq, style, p.text);
    }
  }
  return seq;
}

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Inside(const Box& o) const {
    return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
  }
};

const Box kTextBox{kPadding, kPadding, kWidth - kPadding, kHeight - kPadding};

// The square the layout gives a character, ending at its baseline (horizontal) or at the
// bottom of its cell (vertical), where upright glyphs stand; with room below for what the
// fonts draw under the baseline (an eighth of the size for ours) and a shadow under that.
Box CellOf(const StyledChar& c) {
  return {c.DrawX, c.DrawY - c.TextSize, c.DrawX + c.TextSize, c.DrawY + c.TextSize / 4};
}

// Where the ruby of a character stands: above its base in horizontal text, to the right of it
// in vertical text.
Box RubyOf(const StyledChar& c, int32_t dir) {
  const int rs = c.TextSize / 2;
  if (dir == 1) {
    return {c.DrawX + c.TextSize, c.DrawY - c.TextSize, c.DrawX + c.TextSize + rs + 1,
            c.DrawY + c.TextSize * (c.RbLen - 1)};
  }
  return {c.DrawX, c.DrawY - c.TextSize - rs, c.DrawX + c.TextSize * c.RbLen, c.DrawY - c.TextSize};
}

uint32_t Argb(Color c) {
  return 0xff000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

int Distance(uint32_t argb, Color c) {
  return std::abs(int((argb >> 16) & 0xffu) - c.Red) +
         std::abs(int((argb >> 8) & 0xffu) - c.Green) + std::abs(int(argb & 0xffu) - c.Blue);
}

// A pixel mostly covered by a glyph drawn in `colour`: nearer to it than to the background and
// to the character's other colour. Thin strokes (the ring of "。", a turned "ー") need not cover
// any pixel fully.
bool Has(const Picture& p, const Box& b, Color colour, Color other) {
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) {
      const uint32_t pixel = p.Pixel(x, y);
      const int d = Distance(pixel, colour);
      if (d < Distance(pixel, kBackground) && d < Distance(pixel, other)) return true;
    }
  }
  return false;
}

bool IsLineBreak(const StyledChar& c) { return c.Text == "\r"; }

struct Page {
  const char* name;
  int32_t dir;
};

class RenderPage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FontsLib::InitFontsLib(), ""); }
  void TearDown() override { FontsLib::CloseFontsLib(); }
};

// Draws the page and checks what proves its layout: every character's cell inside the text
// box and holding pixels of the character's colour and, when it has one, of its shadow or
// outline; every ruby beside its base; nothing at all drawn in the padding.
void DrawAndCheck(const Page& page, Picture& picture) {
  CSStext style = PageStyle(page.dir);
  TextSequence seq = PageText(style);
  TSeqCalcPos(seq, style, "", kWidth, kHeight);
  platform::TextPainter g(picture);
  g.TextFont = kFont;
  for (StyledChar& c : seq.Char) DrawStrTo(g, c, page.dir, 0, 0);

  int drawn = 0;
  for (const StyledChar& c : seq.Char) {
    if (IsLineBreak(c)) continue;
    ++drawn;
    const Box cell = CellOf(c);
    const std::string what = std::string(page.name) + " " + c.Text + " at " +
                             std::to_string(c.DrawX) + "," + std::to_string(c.DrawY);
    EXPECT_TRUE(cell.Inside(kTextBox)) << what;
    EXPECT_TRUE(Has(picture, cell, c.tColor, c.tShadow)) << what;
    if (c.tStyle != 0) {
      EXPECT_TRUE(Has(picture, cell, c.tShadow, c.tColor)) << what << " edge";
    }
    if (c.RbLen > 0) {
      EXPECT_TRUE(Has(picture, RubyOf(c, page.dir), c.tColor, c.tShadow)) << what << " ruby";
    }
  }
  EXPECT_GT(drawn, 100) << page.name;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (kTextBox.Contains(x, y)) continue;
      ASSERT_EQ(picture.Pixel(x, y), Argb(kBackground)) << page.name << " at " << x << "," << y;
    }
  }
}

TEST_F(RenderPage, HorizontalAndVerticalPagesStayInTheirTextBoxAndArePngFiles) {
  for (const Page& page : {Page{"horizontal", 0}, Page{"vertical", 1}}) {
    Picture picture = Picture::Create(kWidth, kHeight, kBackground);
    ASSERT_FALSE(picture.IsNull());
    DrawAndCheck(page, picture);

    const std::string png = platform::PictureTools::Encode(picture, "PNG");
    ASSERT_FALSE(png.empty()) << page.name;
    const std::filesystem::path file =
        testsupport::OutputDir() / ("RenderPage_" + std::string(page.name) + ".png");
    std::ofstream(file, std::ios::binary).write(png.data(), std::streamsize(png.size()));
    EXPECT_EQ(std::filesystem::file_size(file), png.size()) << file;
    // The file holds the picture itself, pixel for pixel.
    const Picture back = Picture::Load(png);
    ASSERT_EQ(back.Width(), kWidth);
    ASSERT_EQ(back.Height(), kHeight);
    for (int y = 0; y < kHeight; y += 7)
      for (int x = 0; x < kWidth; x += 5)
        ASSERT_EQ(back.Pixel(x, y), picture.Pixel(x, y)) << file << " at " << x << "," << y;
  }
}

}  // namespace renderpagetest
}  // namespace
