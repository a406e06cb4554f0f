/*
 * Checks how tVerticalJP adapts a single character, in place, to vertical text. The first code
 * point decides: small kana, commas, full stops, long marks and colons keep their Text and get
 * IsO2D with an offset in X and Y, the last two groups also a Rotation. Brackets and the dash have
 * their Text replaced instead. The tests build a StyledChar by hand and call the function
 * directly, except the last, which reaches it through TSeqCalcPos.
 */
#include "screen/VerticalJP.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/TextEncodingLib.h"
#include "lib/Utf8.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace verticaljptest {

using TextRenderingLib::tVerticalJP;

StyledChar Char(std::string_view text, int32_t size = 24) {
  StyledChar c;
  c.Text = text;
  c.TextSize = size;
  return c;
}

std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  for (size_t at = 0; at < s.size(); at += Utf8::CharAt(s, at).size()) {
    out.emplace_back(Utf8::CharAt(s, at));
  }
  return out;
}

std::string Cp(char32_t cp) {
  std::string s;
  Utf8::Append(s, cp);
  return s;
}

// The text argument is the expected result, so for a replaced character the caller passes the new
// form; the offsets and flag must still be at their defaults.
void ExpectUnchanged(const StyledChar& c, std::string_view text) {
  EXPECT_EQ(c.Text, text);
  EXPECT_FALSE(c.IsO2D) << text;
  EXPECT_EQ(c.X, 0) << text;
  EXPECT_EQ(c.Y, 0) << text;
  EXPECT_EQ(c.Rotation, 0) << text;
}

constexpr std::string_view kSmallKana = "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ";
constexpr std::string_view kCommaStop = "、。，．";
// Holds two forms each of the wave dash (〜 and ～) and the minus (− and －), since converters differ
// in which one they give for the same Shift_JIS bytes.
constexpr std::string_view kTurned270 = "ー…‥〜～−－";
constexpr std::string_view kTurned90 = "；：";

// X is 0.6 of the size, rounded; Y is 0.1 of it upward and keeps its fraction.
TEST(VerticalJP, SmallKanaMoveUpAndRightWithoutRounding) {
  ASSERT_EQ(Split(kSmallKana).size(), 20u);
  for (const std::string& k : Split(kSmallKana)) {
    StyledChar c = Char(k);
    tVerticalJP(c);
    EXPECT_EQ(c.Text, k);
    EXPECT_TRUE(c.IsO2D) << k;
    EXPECT_EQ(c.X, 14) << k;          // nearest(14.4)
    EXPECT_NEAR(c.Y, -2.4, 1e-12) << k;  // size x 0.1, not made whole
    EXPECT_EQ(c.Rotation, 0) << k;
  }
}

// X is 1.1 of the size and Y half of it upward, both rounded.
TEST(VerticalJP, CommaAndFullStopMoveUpAndRight) {
  for (const std::string& k : Split(kCommaStop)) {
    StyledChar c = Char(k);
    tVerticalJP(c);
    EXPECT_TRUE(c.IsO2D) << k;
    EXPECT_EQ(c.X, 26) << k;  // nearest(26.4)
    EXPECT_EQ(c.Y, -12) << k;
    EXPECT_EQ(c.Rotation, 0) << k;
  }
}

TEST(VerticalJP, LongMarksTurnBy270Degrees) {
  ASSERT_EQ(Split(kTurned270).size(), 7u);
  for (const std::string& k : Split(kTurned270)) {
    StyledChar c = Char(k);
    tVerticalJP(c);
    EXPECT_EQ(c.Text, k);
    EXPECT_TRUE(c.IsO2D) << k;
    // The angle is in radians, cut to six decimals; a fuller value of 270 degrees, 4.71238898,
    // would fail this comparison.
    EXPECT_DOUBLE_EQ(c.Rotation, 4.712389) << k;
    EXPECT_EQ(c.X, 20) << k;   // nearest(20.4)
    EXPECT_EQ(c.Y, -11) << k;  // -nearest(10.8)
  }
}

TEST(VerticalJP, WaveDashAndMinusAsDecodedFromShiftJisTurn) {
  for (const char* sjis : {"\x81\x60", "\x81\x7C", "\x81\x5B", "\x81\x63"}) {
    StyledChar c = Char(TextEncodingLib::TecCnvUTF8(sjis, TextEncoding::ShiftJIS));
    tVerticalJP(c);
    EXPECT_TRUE(c.IsO2D) << c.Text;
    EXPECT_DOUBLE_EQ(c.Rotation, 4.712389) << c.Text;
  }
}

// The bytes must decode to —, which has a vertical form in the table; the similar ― is left as it
// is.
TEST(VerticalJP, TheDashAsDecodedFromShiftJisBecomesVertical) {
  StyledChar c = Char(TextEncodingLib::TecCnvUTF8("\x81\x5C", TextEncoding::ShiftJIS));
  tVerticalJP(c);
  ExpectUnchanged(c, "︱");
}

TEST(VerticalJP, ColonsTurnBy90Degrees) {
  for (const std::string& k : Split(kTurned90)) {
    StyledChar c = Char(k);
    tVerticalJP(c);
    EXPECT_TRUE(c.IsO2D) << k;
    EXPECT_DOUBLE_EQ(c.Rotation, 1.570796) << k;
    EXPECT_EQ(c.X, 2) << k;    // nearest(2.4)
    EXPECT_EQ(c.Y, -10) << k;  // -nearest(9.6)
  }
}

// Sizes 25 and 30 produce exact halves: ー at 30 gives 0.85 x 30 = 25.5, so X is 26. Small kana
// keep the half in Y, -2.5 at size 25. Size 0 gives no offset but still sets IsO2D.
TEST(VerticalJP, OffsetsScaleWithTheSize) {
  struct Case { std::string_view ch; int32_t size; double x, y; };
  const Case cases[] = {
      {"っ", 40, 24, -4},   {"っ", 30, 18, -3},  {"ょ", 25, 15, -2.5},
      {"。", 40, 44, -20},  {"。", 25, 28, -13},  // 27.5 and 12.5: halves away from zero
      {"ー", 40, 34, -18},  {"ー", 30, 26, -14},  // 25.5 and 13.5
      {"：", 40, 4, -16},   {"：", 30, 3, -12},
      {"ぁ", 0, 0, 0},
  };
  for (const Case& k : cases) {
    StyledChar c = Char(k.ch, k.size);
    tVerticalJP(c);
    EXPECT_TRUE(c.IsO2D) << k.ch << k.size;
    EXPECT_NEAR(c.X, k.x, 1e-12) << k.ch << k.size;
    EXPECT_NEAR(c.Y, k.y, 1e-12) << k.ch << k.size;
  }
}

TEST(VerticalJP, BracketsAndDashBecomeVerticalForms) {
  const std::pair<std::string_view, std::string_view> table[] = {
      {"—", "︱"}, {"（", "︵"}, {"）", "︶"}, {"｛", "︷"}, {"｝", "︸"}, {"〔", "︹"},
      {"〕", "︺"}, {"【", "︻"}, {"】", "︼"}, {"《", "︽"}, {"》", "︾"}, {"〈", "︿"},
      {"〉", "﹀"}, {"「", "﹁"}, {"」", "﹂"}, {"『", "﹃"}, {"』", "﹄"},
  };
  for (const auto& [from, to] : table) {
    StyledChar c = Char(from);
    tVerticalJP(c);
    ExpectUnchanged(c, to);  // drawn as plain text
  }
}

// Includes near misses such as ア, the full-size partner of ァ, and an empty text, which has no
// first code point to look at.
TEST(VerticalJP, OtherCharactersStayAsTheyAre) {
  for (std::string_view k : {"ア", "あ", "漢", "・", "｀", "！", "A", "\r", "", "ヴ", "ゔ",
                             "゛", "〃", "♪", "―", "‐", "＝", "？"}) {
    StyledChar c = Char(k);
    tVerticalJP(c);
    ExpectUnchanged(c, k);
  }
  // Everything strictly between U+3100 and U+FB00, and the ends themselves.
  for (char32_t cp : {0x3100, 0x3101, 0x4E00, 0x9FFF, 0xF900, 0xFAFF, 0xFB00, 0x1F600}) {
    StyledChar c = Char(Cp(cp));
    tVerticalJP(c);
    ExpectUnchanged(c, Cp(cp));
  }
}

TEST(VerticalJP, OnlyTheFirstCodePointCounts) {
  StyledChar c = Char("っ漢");
  tVerticalJP(c);
  EXPECT_TRUE(c.IsO2D);
  StyledChar d = Char("漢っ");
  tVerticalJP(d);
  EXPECT_FALSE(d.IsO2D);
  // These are two of a kana's three bytes; っ starts with the same two, so the stump must not be
  // taken for it.
  StyledChar cut = Char(std::string_view("\xE3\x81", 2));  // a character cut short
  tVerticalJP(cut);
  EXPECT_FALSE(cut.IsO2D);
}

// Offsets are set from the size and not added up; otherwise a second run would move っ from X 14 to
// 28.
TEST(VerticalJP, RunningTwiceChangesNothingFurther) {
  for (std::string_view k : {"っ", "。", "ー", "：", "「", "漢"}) {
    StyledChar once = Char(k);
    tVerticalJP(once);
    StyledChar twice = once;
    tVerticalJP(twice);
    EXPECT_EQ(twice.Text, once.Text) << k;
    EXPECT_EQ(twice.IsO2D, once.IsO2D) << k;
    EXPECT_EQ(twice.X, once.X) << k;
    EXPECT_EQ(twice.Y, once.Y) << k;
    EXPECT_EQ(twice.Rotation, once.Rotation) << k;
  }
}

// The shift goes to X and Y, so the position in DrawX and DrawY and the ruby set before the call
// survive it.
TEST(VerticalJP, PositionsAndOtherFieldsAreLeftAlone) {
  StyledChar c = Char("ー");
  c.DrawX = 11;
  c.DrawY = 22;
  c.RbLen = 1;
  c.RbStr = "ちょう";
  tVerticalJP(c);
  EXPECT_EQ(c.DrawX, 11);
  EXPECT_EQ(c.DrawY, 22);
  EXPECT_EQ(c.TextSize, 24);
  EXPECT_EQ(c.RbStr, "ちょう");
}

// The second layout, with Dir 0, does not undo the first: 「 has been overwritten by ﹁, and っ keeps
// its offset of 14 for size 24.
TEST(VerticalJP, AnAdjustedCharacterStaysAdjustedInHorizontalText) {
  CSStext style;
  TextRenderingLib::CSSInitialize(style);
  style.Dir = 1;
  TextSequence seq = TextRenderingLib::TSeqNew(style, "");
  TextRenderingLib::TSeqApd(seq, style, "「っ");
  TextRenderingLib::TSeqCalcPos(seq, style, "", 200, 200);
  style.Dir = 0;
  TextRenderingLib::TSeqCalcPos(seq, style, "", 200, 200);
  EXPECT_EQ(seq.Char[0].Text, "﹁");
  EXPECT_TRUE(seq.Char[1].IsO2D);
  EXPECT_EQ(seq.Char[1].X, 14);
}

}  // namespace verticaljptest
}  // namespace
