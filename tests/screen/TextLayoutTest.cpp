#include "screen/TextLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "files/PrText.h"
#include "lib/FontsLib.h"
#include "lib/TextEncodingLib.h"
#include "lib/Utf8.h"
#include "screen/TextRenderingLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace textlayouttest {

using namespace TextRenderingLib;

constexpr const char* kFont = "IPAGothic";
constexpr std::string_view kNoHang = "";
const std::string_view kWrap = PrText::kDefaultWrap;

// The layout measures every line with the font's ascent, which needs the font library open.
class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FontsLib::InitFontsLib(), "");
    CSSInitialize(style);
    a24 = FontsLib::GetAscent(kFont, 24);
    ASSERT_GT(a24, 0);
  }
  void TearDown() override { FontsLib::CloseFontsLib(); }

  TextSequence Seq(std::string_view text, std::string_view font = kFont) {
    TextSequence seq = TSeqNew(style, font);
    TSeqApd(seq, style, text);
    return seq;
  }

  static std::vector<int32_t> Xs(const TextSequence& seq) {
    std::vector<int32_t> out;
    for (const StyledChar& c : seq.Char) out.push_back(c.DrawX);
    return out;
  }
  static std::vector<int32_t> Ys(const TextSequence& seq) {
    std::vector<int32_t> out;
    for (const StyledChar& c : seq.Char) out.push_back(c.DrawY);
    return out;
  }

  CSStext style;
  int a24 = 0;  // the ascent of the test font at the default size
};

using Ints = std::vector<int32_t>;

TEST_F(TextLayout, HorizontalLineEndsWhenTheNextCharacterWouldNotFit) {
  TextSequence seq = Seq("漢字漢字漢");
  TSeqCalcPos(seq, style, kNoHang, 100, 200);
  // After the fourth character 100 - 24 < 96: the fifth opens the second line.
  EXPECT_EQ(Xs(seq), (Ints{0, 24, 48, 72, 0}));
  const int32_t line1 = 36 - (24 - a24), line2 = 72 - (24 - a24);
  EXPECT_EQ(Ys(seq), (Ints{line1, line1, line1, line1, line2}));
  EXPECT_EQ(line1, 12 + a24);
  EXPECT_EQ(seq.LineWidth, 100);
  EXPECT_EQ(seq.PtrX, 24);
  EXPECT_EQ(seq.PtrY, 72);
  EXPECT_EQ(seq.LineHeightMax, 36);
  EXPECT_FALSE(seq.LineFeeded);
}

TEST_F(TextLayout, ACharacterOfTheHangSetStaysBeyondTheLineEnd) {
  TextSequence seq = Seq("漢字漢字。");
  TSeqCalcPos(seq, style, kWrap, 100, 200);
  EXPECT_EQ(Xs(seq), (Ints{0, 24, 48, 72, 96}));
  const int32_t line1 = 12 + a24;
  EXPECT_EQ(Ys(seq), (Ints{line1, line1, line1, line1, line1}));
  // The hanging character overflows, so its line ends after it.
  EXPECT_EQ(seq.PtrX, 0);
  EXPECT_EQ(seq.PtrY, 72);
  EXPECT_EQ(seq.LineHeightMax, 24);

  // A kanji is not in the set: it opens the next line as usual.
  TextSequence kanji = Seq("漢字漢字漢");
  TSeqCalcPos(kanji, style, kWrap, 100, 200);
  EXPECT_EQ(Xs(kanji), (Ints{0, 24, 48, 72, 0}));
}

TEST_F(TextLayout, NoCharacterOfTheDefaultHangSetBeginsTheSecondLine) {
  // Every one of the 49 characters that must not begin a line, the ideographic space among
  // them, hangs at the end of the first line.
  const std::string_view wrap = kWrap;
  int count = 0;
  for (size_t at = 0; at < wrap.size(); at += Utf8::CharAt(wrap, at).size(), ++count) {
    const std::string ch(Utf8::CharAt(wrap, at));
    TextSequence seq = Seq("漢字漢字" + ch + "漢");
    TSeqCalcPos(seq, style, kWrap, 100, 200);
    EXPECT_EQ(Xs(seq), (Ints{0, 24, 48, 72, 96, 0})) << ch;
    EXPECT_EQ(seq.Char[4].DrawY, seq.Char[0].DrawY) << ch;
    EXPECT_GT(seq.Char[5].DrawY, seq.Char[0].DrawY) << ch;
  }
  EXPECT_EQ(count, 49);
}

TEST_F(TextLayout, WaveDashAndMinusDecodedFromShiftJisHang) {
  // Shift_JIS 81 60 and 81 7C decode to U+301C and U+2212, the forms the hang set holds.
  for (const char* sjis : {"\x81\x60", "\x81\x7C", "\x81\x42"}) {
    const std::string ch = TextEncodingLib::TecCnvUTF8(sjis, TextEncoding::ShiftJIS);
    TextSequence seq = Seq("漢字漢字" + ch);
    TSeqCalcPos(seq, style, kWrap, 100, 200);
    EXPECT_EQ(Xs(seq), (Ints{0, 24, 48, 72, 96})) << ch;
  }
  EXPECT_EQ(TextEncodingLib::TecCnvUTF8("\x81\x60", TextEncoding::ShiftJIS), "〜");
  EXPECT_EQ(TextEncodingLib::TecCnvUTF8("\x81\x7C", TextEncoding::ShiftJIS), "−");
}

TEST_F(TextLayout, OnlyOneCharacterHangs) {
  // The hang test looks one character ahead: the first "。" hangs and overflows the line,
  // which ends after it, so a second one does begin the next line.
  TextSequence seq = Seq("漢字漢字。。");
  TSeqCalcPos(seq, style, kWrap, 100, 200);
  EXPECT_EQ(Xs(seq), (Ints{0, 24, 48, 72, 96, 0}));
  EXPECT_EQ(seq.Char[5].DrawY, 48 + a24);
}

TEST_F(TextLayout, HangSetIsIgnoredInStrictLineBreakMode) {
  style.lBreak = 1;
  TextSequence seq = Seq("漢字漢字漢漢");
  TSeqCalcPos(seq, style, kNoHang, 100, 200);
  // Only a character that ends beyond the line breaks it.
  EXPECT_EQ(Xs(seq), (Ints{0, 24, 48, 72, 96, 0}));
  EXPECT_EQ(seq.Char[4].DrawY, 12 + a24);
  EXPECT_EQ(seq.Char[5].DrawY, 48 + a24);
}

TEST_F(TextLayout, AlignsAlongTheLine) {
  style.AlignH = 0;
  TextSequence centre = Seq("漢字漢");
  TSeqCalcPos(centre, style, kNoHang, 100, 200);
  EXPECT_EQ(Xs(centre), (Ints{14, 38, 62}));  // (100 - 72) \ 2 = 14

  style.AlignH = 2;
  TextSequence right = Seq("漢字漢");
  TSeqCalcPos(right, style, kNoHang, 100, 200);
  EXPECT_EQ(Xs(right), (Ints{28, 52, 76}));

  for (int32_t start : {1, 3, -1}) {
    style.AlignH = start;
    TextSequence left = Seq("漢字漢");
    TSeqCalcPos(left, style, kNoHang, 100, 200);
    EXPECT_EQ(Xs(left), (Ints{0, 24, 48})) << start;
  }
}

TEST_F(TextLayout, CentringTruncatesAnOddRemainder) {
  style.AlignH = 0;
  TextSequence seq = Seq("漢字漢");
  TSeqCalcPos(seq, style, kNoHang, 101, 200);
  EXPECT_EQ(Xs(seq), (Ints{14, 38, 62}));  // 29 \ 2 = 14
}

TEST_F(TextLayout, EachLineIsAlignedOnItsOwn) {
  style.AlignH = 2;
  TextSequence seq = Seq("漢字漢字漢");
  TSeqCalcPos(seq, style, kNoHang, 100, 200);
  EXPECT_EQ(Xs(seq), (Ints{4, 28, 52, 76, 76}));
}

TEST_F(TextLayout, LetterSpacingFollowsEveryCharacter) {
  style.fSpacing = 2;
  TextSequence seq = Seq("漢字漢");
  TSeqCalcPos(seq, style, kNoHang, 200, 200);
  EXPECT_EQ(Xs(seq), (Ints{0, 26, 52}));
  EXPECT_EQ(seq.PtrX, 78);  // the last character's spacing included

  // Right alignment counts the trailing spacing as part of the line.
  style.AlignH = 2;
  TSeqCalcPos(seq, style, kNoHang, 200, 200);
  EXPECT_EQ(Xs(seq), (Ints{122, 148, 174}));
}

TEST_F(TextLayout, VerticalColumnsRunFromRightToLeft) {
  style.Dir = 1;
  style.AlignV = 0;
  TextSequence seq = Seq("漢字漢字漢");
  TSeqCalcPos(seq, style, kNoHang, 200, 100);
  // The first column's left edge is 200 - 36 = 164, centred in the line height: 170.
  EXPECT_EQ(Xs(seq), (Ints{170, 170, 170, 170, 134}));
  EXPECT_EQ(Ys(seq), (Ints{24, 48, 72, 96, 24}));
  EXPECT_EQ(seq.LineWidth, 100);
  EXPECT_EQ(seq.PtrX, 24);
  EXPECT_EQ(seq.PtrY, 128);
  EXPECT_EQ(seq.LineHeightMax, 36);
}

TEST_F(TextLayout, VerticalAlignmentAcrossTheColumn) {
  style.Dir = 1;
  struct Case { int32_t alignV; int32_t x; };
  // 1 the right side of the column, 0 its middle, anything else the left side.
  for (const Case& c : {Case{1, 176}, Case{0, 170}, Case{2, 164}, Case{7, 164}}) {
    style.AlignV = c.alignV;
    TextSequence seq = Seq("漢");
    TSeqCalcPos(seq, style, kNoHang, 200, 100);
    EXPECT_EQ(seq.Char[0].DrawX, c.x) << c.alignV;
  }
}

TEST_F(TextLayout, VerticalAlignmentAlongTheColumn) {
  style.Dir = 1;
  style.AlignV = 2;
  style.AlignH = 0;
  TextSequence centre = Seq("漢字漢");
  TSeqCalcPos(centre, style, kNoHang, 200, 100);
  EXPECT_EQ(Ys(centre), (Ints{38, 62, 86}));  // centred: (100 - 72) \ 2 = 14 lower

  style.AlignH = 2;  // bottom
  TextSequence bottom = Seq("漢字漢");
  TSeqCalcPos(bottom, style, kNoHang, 200, 100);
  EXPECT_EQ(Ys(bottom), (Ints{52, 76, 100}));
  EXPECT_EQ(Xs(bottom), (Ints{164, 164, 164}));
}

TEST_F(TextLayout, HorizontalPaddingNarrowsTheLine) {
  style.pLeft = 10;
  style.pRight = 10;
  style.pTop = 5;
  style.pBottom = 1000;  // the bottom padding does not affect horizontal text
  TextSequence seq = Seq("漢字漢字");
  TSeqCalcPos(seq, style, kNoHang, 100, 200);
  EXPECT_EQ(seq.LineWidth, 80);
  // 80 - 24 < 72 after the third character.
  EXPECT_EQ(Xs(seq), (Ints{10, 34, 58, 10}));
  EXPECT_EQ(Ys(seq), (Ints{17 + a24, 17 + a24, 17 + a24, 53 + a24}));
  EXPECT_EQ(seq.PtrY, 5 + 36 + 36);
}

TEST_F(TextLayout, VerticalPaddingNarrowsTheColumn) {
  style.Dir = 1;
  style.AlignV = 2;
  style.pTop = 10;
  style.pBottom = 10;
  style.pRight = 20;
  style.pLeft = 1000;  // the left padding does not affect vertical text
  TextSequence seq = Seq("漢字漢字");
  TSeqCalcPos(seq, style, kNoHang, 200, 100);
  EXPECT_EQ(seq.LineWidth, 80);
  EXPECT_EQ(Xs(seq), (Ints{144, 144, 144, 108}));
  EXPECT_EQ(Ys(seq), (Ints{34, 58, 82, 34}));
}

TEST_F(TextLayout, IndentsPlaceTheFirstAndLaterLines) {
  TextSequence seq = Seq("漢字漢字漢字");
  seq.IndentX0 = 48;  // room for the speaker's name on the first line
  seq.IndentX = 12;
  seq.IndentY = 4;
  TSeqCalcPos(seq, style, kNoHang, 120, 200);
  // The first line from 48 ends after the third character (120 - 24 < 120).
  EXPECT_EQ(Xs(seq), (Ints{48, 72, 96, 12, 36, 60}));
  EXPECT_EQ(seq.Char[2].DrawY, 40 - (24 - a24));  // 4 lower than without IndentY
  EXPECT_EQ(seq.Char[3].DrawY, 76 - (24 - a24));
  EXPECT_EQ(seq.PtrX, 84);
  EXPECT_EQ(seq.PtrY, 76);
}

TEST_F(TextLayout, ALargeCharacterGrowsItsLine) {
  const int a40 = FontsLib::GetAscent(kFont, 40);
  // smallUp: how much higher a size-24 character stands in the line of 40; nextUp: the same
  // in the next line, which is 36 high.
  struct Case { int32_t alignV; int32_t smallUp; int32_t nextUp; };
  for (const Case& c : {Case{2, 0, 0}, Case{1, 16, 12}, Case{0, 8, 6}}) {
    style.AlignV = c.alignV;
    TextSequence seq = TSeqNew(style, kFont);
    TSeqApd(seq, style, "漢");
    seq.TmpSize = 40;
    TSeqApd(seq, style, "字");
    seq.TmpSize = 24;
    TSeqApd(seq, style, "漢/漢");
    TSeqCalcPos(seq, style, kNoHang, 300, 300);
    const int32_t base = 36 - (40 - a40);
    EXPECT_EQ(seq.Char[0].DrawY, base - c.smallUp) << c.alignV;
    EXPECT_EQ(seq.Char[1].DrawY, base) << c.alignV;
    EXPECT_EQ(seq.Char[2].DrawY, base - c.smallUp) << c.alignV;
    EXPECT_EQ(Xs(seq), (Ints{0, 24, 64, 64, 0})) << c.alignV;
    // The next line starts 40 lower, not 36.
    EXPECT_EQ(seq.Char[4].DrawY, 76 - (24 - a24) - c.nextUp) << c.alignV;
    EXPECT_EQ(seq.PtrY, 76) << c.alignV;
  }
}

TEST_F(TextLayout, RubyGrowsALineLowerThanOneAndAHalfSizes) {
  style.lHeight = 30;
  TextSequence seq = TSeqNew(style, kFont);
  TSeqApdRb(seq, style, "漢字:かんじ");
  TSeqApd(seq, style, "/漢");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  // 24 x 1.5 = 36 > 30: the line is 36 high and the next starts 36 lower.
  EXPECT_EQ(seq.Char[0].DrawY, 30 - (36 - FontsLib::GetAscent(kFont, 36)));
  EXPECT_EQ(seq.Char[3].DrawY, 66 - (24 - a24));
  EXPECT_EQ(seq.PtrY, 66);

  // Without the ruby the line keeps its line height.
  TextSequence plain = Seq("漢字/漢");
  TSeqCalcPos(plain, style, kNoHang, 300, 300);
  EXPECT_EQ(plain.PtrY, 60);

  // With line height 36 the ruby changes nothing.
  style.lHeight = 36;
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_EQ(seq.Char[0].DrawY, 12 + a24);
  EXPECT_EQ(seq.PtrY, 72);
}

TEST_F(TextLayout, RubyLineHeightTruncatesAnOddSize) {
  style.lHeight = 20;
  TextSequence seq = TSeqNew(style, kFont);
  seq.TmpSize = 25;
  TSeqApdRb(seq, style, "漢:かん");
  // The first break ends the line, the second is absorbed at the start of the next, the
  // third ends that line empty.
  TSeqApd(seq, style, "///");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_EQ(seq.PtrY, 20 + 37 + 24);  // 25 x 1.5 = 37.5 makes 37; the empty line is 24
}

TEST_F(TextLayout, LineBreakAtTheStartIsAbsorbedOnce) {
  TextSequence seq = Seq("/漢");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_EQ(Xs(seq), (Ints{0, 0}));
  EXPECT_EQ(seq.Char[1].DrawY, 12 + a24);  // still the first line
  EXPECT_FALSE(seq.LineFeeded);

  // A second break right after the first ends an empty line.
  TextSequence twice = Seq("//漢");
  TSeqCalcPos(twice, style, kNoHang, 300, 300);
  EXPECT_EQ(twice.Char[2].DrawY, 48 + a24);
  EXPECT_EQ(twice.Char[2].DrawX, 0);
}

TEST_F(TextLayout, LineBreakAfterAFullLineIsAbsorbed) {
  TextSequence seq = Seq("漢字漢字/漢");
  TSeqCalcPos(seq, style, kNoHang, 100, 300);
  EXPECT_EQ(seq.Char[5].DrawY, 48 + a24);  // the automatic break opened this line
  EXPECT_EQ(seq.Char[5].DrawX, 0);

  TextSequence twice = Seq("漢字漢字//漢");
  TSeqCalcPos(twice, style, kNoHang, 100, 300);
  EXPECT_EQ(twice.Char[6].DrawY, 84 + a24);  // the second break opened an empty line
}

TEST_F(TextLayout, LineBreakStandsAtThePreviousCharacter) {
  style.AlignH = 0;
  TextSequence seq = Seq("漢字/漢");
  TSeqCalcPos(seq, style, kNoHang, 100, 300);
  // The first line is 48 long: centred 26 in; the break takes the place of "字".
  EXPECT_EQ(Xs(seq), (Ints{26, 50, 50, 38}));
  EXPECT_EQ(seq.Char[2].DrawY, seq.Char[1].DrawY);
  EXPECT_EQ(seq.Char[3].DrawY, 48 + a24);
  EXPECT_EQ(seq.Char[2].Text, "\r");
}

TEST_F(TextLayout, EndingOnABreakLeavesAnEmptyNextLine) {
  TextSequence seq = Seq("漢/");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_EQ(seq.PtrX, 0);
  EXPECT_EQ(seq.PtrY, 72);
  EXPECT_EQ(seq.LineHeightMax, 24);
  EXPECT_FALSE(seq.LineFeeded);

  // Absorbed breaks after the last character leave LineFeeded set.
  TextSequence full = Seq("漢字漢字/");
  TSeqCalcPos(full, style, kNoHang, 100, 300);
  EXPECT_TRUE(full.LineFeeded);
  EXPECT_EQ(full.PtrY, 72);
}

TEST_F(TextLayout, LineFeededCarriesOverToTheNextLayout) {
  TextSequence seq = Seq("/");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_TRUE(seq.LineFeeded);
  EXPECT_EQ(seq.PtrY, 36);
  // Laid out again, the same break is no longer absorbed and ends an empty line.
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_TRUE(seq.LineFeeded);
  EXPECT_EQ(seq.PtrY, 72);
}

TEST_F(TextLayout, LayingOutAgainGivesTheSamePositions) {
  TextSequence seq = Seq("漢字、漢字漢/字漢字。漢字漢字");
  TSeqCalcPos(seq, style, kWrap, 100, 300);
  const Ints xs = Xs(seq), ys = Ys(seq);
  TSeqCalcPos(seq, style, kWrap, 100, 300);
  EXPECT_EQ(Xs(seq), xs);
  EXPECT_EQ(Ys(seq), ys);
}

TEST_F(TextLayout, OsakaLinesStandHigher) {
  // Only the exact name "Osaka" is shortened by a tenth of the line plus one.
  TextSequence osaka = Seq("漢", "Osaka");
  TSeqCalcPos(osaka, style, kNoHang, 300, 300);
  const int osakaAscent = FontsLib::GetAscent("Osaka", 24);
  EXPECT_EQ(osaka.Char[0].DrawY, 36 - (24 - (osakaAscent - 3)));

  TextSequence monospace = Seq("漢", PrText::kDefaultFont);
  TSeqCalcPos(monospace, style, kNoHang, 300, 300);
  const int monoAscent = FontsLib::GetAscent(std::string(PrText::kDefaultFont), 24);
  EXPECT_EQ(monospace.Char[0].DrawY, 36 - (24 - monoAscent));
  if (osakaAscent == monoAscent) {
    EXPECT_EQ(osaka.Char[0].DrawY, monospace.Char[0].DrawY - 3);
  }
}

TEST_F(TextLayout, WithoutTheFontLibraryTheAscentIsZero) {
  FontsLib::CloseFontsLib();
  TextSequence seq = Seq("漢");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_EQ(seq.Char[0].DrawY, 12);
  ASSERT_EQ(FontsLib::InitFontsLib(), "");
}

TEST_F(TextLayout, EmptySequence) {
  style.pTop = 5;
  TextSequence seq = TSeqNew(style, kFont);
  seq.IndentX0 = 7;
  seq.IndentY = 3;
  TSeqCalcPos(seq, style, kWrap, 100, 200);
  EXPECT_TRUE(seq.Char.empty());
  EXPECT_EQ(seq.PtrX, 7);
  EXPECT_EQ(seq.PtrY, 5 + 3 + 36);
  EXPECT_EQ(seq.LineHeightMax, 24);

  style.Dir = 1;
  style.pRight = 10;
  TSeqCalcPos(seq, style, kWrap, 100, 200);
  EXPECT_EQ(seq.PtrY, 100 - 10 - 3 - 36);
  EXPECT_EQ(seq.LineWidth, 200 - 5);
}

TEST_F(TextLayout, ABoxSmallerThanItsPaddingPutsEveryCharacterOnItsOwnLine) {
  style.pLeft = 60;
  style.pRight = 60;
  TextSequence seq = Seq("漢字漢");
  TSeqCalcPos(seq, style, kWrap, 100, 200);
  EXPECT_EQ(seq.LineWidth, -20);
  EXPECT_EQ(Xs(seq), (Ints{60, 60, 60}));
  EXPECT_EQ(Ys(seq), (Ints{12 + a24, 48 + a24, 84 + a24}));
}

TEST_F(TextLayout, VerticalTextReceivesTheGlyphAdjustments) {
  style.Dir = 1;
  TextSequence seq = Seq("「あっ。ー」");
  TSeqCalcPos(seq, style, kNoHang, 200, 300);
  EXPECT_EQ(seq.Char[0].Text, "﹁");
  EXPECT_FALSE(seq.Char[1].IsO2D);
  EXPECT_TRUE(seq.Char[2].IsO2D);
  EXPECT_TRUE(seq.Char[3].IsO2D);
  EXPECT_TRUE(seq.Char[4].IsO2D);
  EXPECT_DOUBLE_EQ(seq.Char[4].Rotation, 4.712389);
  EXPECT_EQ(seq.Char[5].Text, "﹂");
  // The positions are those of any other character.
  EXPECT_EQ(Ys(seq), (Ints{24, 48, 72, 96, 120, 144}));
  EXPECT_EQ(Xs(seq), (Ints{164, 164, 164, 164, 164, 164}));

  // Horizontal text is not adjusted.
  style.Dir = 0;
  TextSequence flat = Seq("「っ");
  TSeqCalcPos(flat, style, kNoHang, 200, 300);
  EXPECT_EQ(flat.Char[0].Text, "「");
  EXPECT_FALSE(flat.Char[1].IsO2D);
}

TEST_F(TextLayout, AlignmentSwitchesActAsTheirDefaults) {
  // AlignH outside 0 and 2 starts the line; AlignV outside 0 and 1 sits at the bottom.
  style.AlignH = 99;
  style.AlignV = -5;
  TextSequence seq = TSeqNew(style, kFont);
  TSeqApd(seq, style, "漢");
  seq.TmpSize = 12;
  TSeqApd(seq, style, "字");
  TSeqCalcPos(seq, style, kNoHang, 300, 300);
  EXPECT_EQ(Xs(seq), (Ints{0, 24}));
  EXPECT_EQ(seq.Char[0].DrawY, seq.Char[1].DrawY);
}

TEST_F(TextLayout, AlignOnlyTouchesItsRange) {
  TextSequence seq = Seq("漢字漢");
  seq.LineWidth = 100;
  seq.PtrX = 48;
  seq.LineHeightMax = 24;
  style.AlignH = 2;
  for (StyledChar& c : seq.Char) c.DrawX = c.DrawY = 0;
  tCalcPosAlign(seq, style, 1, 1);
  EXPECT_EQ(Xs(seq), (Ints{0, 52, 0}));
  EXPECT_EQ(seq.LineHeightMax, 36);
  // A range beyond the characters is clipped.
  tCalcPosAlign(seq, style, -3, 10);
  EXPECT_EQ(Xs(seq), (Ints{52, 104, 52}));
}

TEST_F(TextLayout, EndOfLineMovesToTheNextLine) {
  TextSequence seq = Seq("漢字");
  seq.LineWidth = 100;
  seq.PtrX = 48;
  seq.PtrY = 36;
  seq.LineHeightMax = 24;
  seq.IndentX = 9;
  int32_t st = 0;
  tCalcPosCR(seq, style, st, 1);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(seq.PtrY, 72);
  EXPECT_EQ(seq.PtrX, 9);
  EXPECT_EQ(seq.LineHeightMax, 24);

  style.Dir = 1;
  seq.LineHeightMax = 50;
  st = 0;
  tCalcPosCR(seq, style, st, 0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(seq.PtrY, 22);  // a column of 50 moves 50 to the left
}

TEST_F(TextLayout, ExtremeValuesWrapWithoutFailing) {
  style.fSpacing = INT32_MAX;
  style.pLeft = INT32_MIN;
  style.pRight = INT32_MAX;
  style.pTop = INT32_MAX;
  style.lHeight = INT32_MAX;
  TextSequence seq = TSeqNew(style, kFont);
  seq.TmpSize = INT32_MAX;
  TSeqApdRb(seq, style, "漢字:かんじ");
  TSeqApd(seq, style, "//漢");
  TSeqCalcPos(seq, style, kWrap, INT32_MAX, INT32_MIN);
  style.Dir = 1;
  style.AlignH = 0;
  style.AlignV = 0;
  TSeqCalcPos(seq, style, kWrap, INT32_MIN, INT32_MAX);
  EXPECT_EQ(seq.Char.size(), 5u);
}

}  // namespace textlayouttest
}  // namespace
