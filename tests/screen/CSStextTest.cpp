#include "screen/CSStext.h"

#include <gtest/gtest.h>

#include "support/DefaultStyle.h"

#include "files/DamagedBlocks.h"
#include "lib/EncodingLib.h"
#include "screen/TextRenderingLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace csstexttest {

using std::string_literals::operator""s;
using platform::Color;

using testsupport::DefaultStyle;

// Every field in the order of the record's bytes, to compare two records whole.
std::vector<int64_t> Fields(const CSStext& s) {
  auto rgb = [](Color c) { return int64_t(c.Red) << 16 | c.Green << 8 | c.Blue; };
  return {s.fSize, s.fSpacing, s.lHeight, rgb(s.fColor), rgb(s.fShadow), s.fStyle, s.Dir,
          s.AlignH, s.AlignV, s.lBreak, s.pLeft, s.pTop, s.pRight, s.pBottom};
}

// The default record: a 30-byte payload is scrambled with 30 AND 0xA5 = 4, and its bytes sum
// to 24 + 36 + 3 x 255 + 1 + 1 + 2 = 829 = 0x33D.
const std::string kDefaultBlock =
    "\x26\x00\x00\x00" "\x3D\x03\x00\x00"s          // length 38, sum 829
    "\x1C\x04" "\x04\x04" "\x04\x04" "\x20\x04"s    // size 24, 0, spacing 0, height 36
    "\xFB\xFB\xFB\x04" "\x04\x04\x04\x04"s          // white (B, G, R, 0), black
    "\x05" "\x04" "\x04" "\x05" "\x06" "\x04"s      // style 1, 0, dir 0, align 1, 2, break 0
    "\x04\x04" "\x04\x04" "\x04\x04" "\x04\x04"s;   // paddings left, top, right, bottom

TEST(CSStext, NewRecordIsZeroUntilInitialized) {
  EXPECT_EQ(Fields(CSStext()), std::vector<int64_t>(14, 0));
  const CSStext s = DefaultStyle();
  EXPECT_EQ(s.fSize, 24);
  EXPECT_EQ(s.fStyle, 1);
  EXPECT_EQ(s.Dir, 0);
  EXPECT_EQ(s.lHeight, 36);
  EXPECT_EQ(s.fSpacing, 0);
  EXPECT_EQ(s.fColor, (Color{255, 255, 255}));
  EXPECT_EQ(s.fShadow, (Color{0, 0, 0}));
  EXPECT_EQ(s.AlignH, 1);
  EXPECT_EQ(s.pTop, 0);
  EXPECT_EQ(s.pBottom, 0);
  EXPECT_EQ(s.pLeft, 0);
  EXPECT_EQ(s.pRight, 0);
  EXPECT_EQ(s.AlignV, 2);
  EXPECT_EQ(s.lBreak, 0);
}

TEST(CSStext, InitializeOverwritesEveryField) {
  CSStext s;
  s.fSize = s.fStyle = s.Dir = s.lHeight = s.fSpacing = s.AlignH = 9;
  s.pTop = s.pBottom = s.pLeft = s.pRight = s.AlignV = s.lBreak = 9;
  s.fColor = s.fShadow = {9, 9, 9};
  TextRenderingLib::CSSInitialize(s);
  EXPECT_EQ(Fields(s), Fields(DefaultStyle()));
}

TEST(CSStext, CopyIsIndependent) {
  CSStext a = DefaultStyle();
  a.pRight = 7;
  a.fShadow = {1, 2, 3};
  CSStext b = TextRenderingLib::CSSNewCopyFrom(a);
  EXPECT_EQ(Fields(b), Fields(a));
  a.fSize = 40;
  a.fColor = {10, 20, 30};
  b.lBreak = 1;
  EXPECT_EQ(b.fSize, 24);
  EXPECT_EQ(b.fColor, (Color{255, 255, 255}));
  EXPECT_EQ(b.pRight, 7);
  EXPECT_EQ(a.lBreak, 0);
}

TEST(CSStext, DefaultBlockKnownBytesAndBack) {
  EXPECT_EQ(DefaultStyle().SaveEnc(), kDefaultBlock);
  CSStext s;
  s.pLeft = 5;
  ASSERT_EQ(s.SaveDec(kDefaultBlock), "");
  EXPECT_EQ(Fields(s), Fields(DefaultStyle()));
}

// Each field distinct, so that a field in the wrong place shows in the bytes.
TEST(CSStext, FieldsLieInTheRecordsOrder) {
  CSStext s;
  s.fSize = 0x1234;
  s.fSpacing = 0x0506;
  s.lHeight = 0x0708;
  s.fColor = {0x11, 0x22, 0x33};
  s.fShadow = {0x44, 0x55, 0x66};
  s.fStyle = 2;
  s.Dir = 1;
  s.AlignH = 3;
  s.AlignV = 4;
  s.lBreak = 5;
  s.pLeft = 0x0102;
  s.pTop = 0x0304;
  s.pRight = 0x0910;
  s.pBottom = 0x0D0E;
  const std::string block = s.SaveEnc();
  EXPECT_EQ(EncodingLib::EnLoad(block).Bytes(),
            "\x34\x12" "\x00\x00" "\x06\x05" "\x08\x07"s
            "\x33\x22\x11\x00" "\x66\x55\x44\x00"s
            "\x02" "\x00" "\x01" "\x03" "\x04" "\x05"s
            "\x02\x01" "\x04\x03" "\x10\x09" "\x0E\x0D"s);
  CSStext back;
  ASSERT_EQ(back.SaveDec(block), "");
  EXPECT_EQ(Fields(back), Fields(s));
}

// The letter spacing and the paddings may be negative and come back as set; the other numbers
// come back unsigned. Either way only the low bits of the stored width survive.
TEST(CSStext, NumbersComeBackInTheirWidthSpacingAndPaddingsSigned) {
  struct Case { int32_t CSStext::*field; int32_t set, back; };
  const Case cases[] = {
      {&CSStext::fSpacing, -2, -2},       {&CSStext::fSpacing, -32768, -32768},
      {&CSStext::fSpacing, 32767, 32767}, {&CSStext::fSpacing, 40000, -25536},
      {&CSStext::pLeft, -5, -5},          {&CSStext::pTop, -2, -2},
      {&CSStext::pRight, -300, -300},     {&CSStext::pBottom, 65535, -1},
      {&CSStext::fSize, 70000, 4464},     {&CSStext::lHeight, 65536, 0},
      {&CSStext::lHeight, -1, 65535},     {&CSStext::AlignH, 256, 0},
      {&CSStext::fStyle, -1, 255},        {&CSStext::Dir, 257, 1},
  };
  for (const Case& c : cases) {
    CSStext s = DefaultStyle();
    s.*c.field = c.set;
    CSStext back;
    ASSERT_EQ(back.SaveDec(s.SaveEnc()), "");
    EXPECT_EQ(back.*c.field, c.back) << c.set;
  }
}

TEST(CSStext, DamagedBlocksChangeNothing) {
  std::vector<std::string> damaged = DamagedBlocks(kDefaultBlock, 30);
  std::string noLength = kDefaultBlock, longLength = kDefaultBlock;
  noLength[0] = 0;      // a container length of 0
  longLength[0] = 39;   // one byte more than there is
  damaged.push_back(noLength);
  damaged.push_back(longLength);
  CSStext s = DefaultStyle();
  s.fSize = 3;
  s.fShadow = {9, 8, 7};
  const std::vector<int64_t> before = Fields(s);
  for (const std::string& block : damaged) {
    EXPECT_EQ(s.SaveDec(block), "整合性のないセーブファイルです") << testing::PrintToString(block);
    EXPECT_EQ(Fields(s), before);
  }
}

}  // namespace csstexttest
}  // namespace
