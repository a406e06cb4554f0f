#include "screen/TextSequence.h"

#include <gtest/gtest.h>

#include "support/DefaultStyle.h"

#include <algorithm>
#include <vector>

#include "screen/TextRenderingLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace textsequencetest {

using std::string_literals::operator""s;
using platform::Color;

using testsupport::DefaultStyle;

// "あ" in the default style: size 24, white (B, G, R, 0), black shadow, drop shadow, no ruby.
const std::string kA =
    "\x1A\x00" "\x03" "\x00" "\xE3\x81\x82\x00" "\x18\x00\x00\x00"s
    "\xFF\xFF\xFF\x00" "\x00\x00\x00\x00" "\x01" "\x00" "\x00\x00" "\x00\x00"s;

// "漢字:かんじ", a line break and "𠮷": outline style, shadow (1, 2, 3), colour
// (0x12, 0x34, 0x56), size 40 and then -1 for the last character.
const std::string kKan =  // 26 + 9 bytes of ruby = 35
    "\x23\x00" "\x03\x00" "\xE6\xBC\xA2\x00" "\x28\x00\x00\x00"s
    "\x56\x34\x12\x00" "\x03\x02\x01\x00" "\x02\x00" "\x02\x00" "\x09\x00"s
    "\xE3\x81\x8B\xE3\x82\x93\xE3\x81\x98"s;
const std::string kJi =
    "\x1A\x00" "\x03\x00" "\xE5\xAD\x97\x00" "\x28\x00\x00\x00"s
    "\x56\x34\x12\x00" "\x03\x02\x01\x00" "\x02\x00" "\x00\x00" "\x00\x00"s;
const std::string kBreak =
    "\x1A\x00" "\x01\x00" "\x0D\x00\x00\x00" "\x28\x00\x00\x00"s
    "\x56\x34\x12\x00" "\x03\x02\x01\x00" "\x02\x00" "\x00\x00" "\x00\x00"s;
const std::string kYoshi =
    "\x1A\x00" "\x04\x00" "\xF0\xA0\xAE\xB7" "\xFF\xFF\xFF\xFF"s
    "\x56\x34\x12\x00" "\x03\x02\x01\x00" "\x02\x00" "\x00\x00" "\x00\x00"s;
const std::string kMixed = kKan + kJi + kBreak + kYoshi;

TextSequence MixedSequence() {
  CSStext style = DefaultStyle();
  style.fStyle = 2;
  style.fShadow = {1, 2, 3};
  TextSequence seq = TextRenderingLib::TSeqNew(style, "IPAGothic");
  seq.TmpSize = 40;
  seq.TmpColor = {0x12, 0x34, 0x56};
  TextRenderingLib::TSeqApdRb(seq, style, "漢字:かんじ");
  TextRenderingLib::TSeqApd(seq, style, "/");
  seq.TmpSize = -1;
  TextRenderingLib::TSeqApd(seq, style, "𠮷");
  return seq;
}

TextSequence SequenceOfA() {
  const CSStext style = DefaultStyle();
  TextSequence seq = TextRenderingLib::TSeqNew(style, "IPAGothic");
  TextRenderingLib::TSeqApd(seq, style, "あ");
  return seq;
}

TEST(TextSequence, SavedFormKnownBytes) {
  EXPECT_EQ(TextRenderingLib::TSeqNew(DefaultStyle(), "IPAGothic").SaveEncode(), "");
  EXPECT_EQ(SequenceOfA().SaveEncode(), kA);
  EXPECT_EQ(MixedSequence().SaveEncode(), kMixed);
}

TEST(TextSequence, RestoresEveryStoredFieldAndLeavesTheLayoutsToRedo) {
  TextSequence source = MixedSequence();
  for (StyledChar& c : source.Char) {
    c.IsO2D = true;
    c.DrawX = 5;
    c.DrawY = 6;
    c.Rotation = 1.5;
  }
  TextSequence back;
  TextRenderingLib::TSeqApd(back, DefaultStyle(), "いう");
  ASSERT_EQ(back.SaveDecode(source.SaveEncode()), "");
  ASSERT_EQ(back.Char.size(), 4u);
  for (size_t i = 0; i < back.Char.size(); ++i) {
    const StyledChar& c = back.Char[i];
    const StyledChar& s = source.Char[i];
    EXPECT_EQ(c.Text, s.Text) << i;
    EXPECT_EQ(c.TextSize, s.TextSize) << i;
    EXPECT_EQ(c.tColor, s.tColor) << i;
    EXPECT_EQ(c.tShadow, s.tShadow) << i;
    EXPECT_EQ(c.tStyle, s.tStyle) << i;
    EXPECT_EQ(c.RbLen, s.RbLen) << i;
    EXPECT_EQ(c.RbStr, s.RbStr) << i;
    EXPECT_FALSE(c.IsO2D) << i;
    EXPECT_EQ(c.DrawX, 0) << i;
    EXPECT_EQ(c.DrawY, 0) << i;
    EXPECT_EQ(c.Rotation, 0) << i;
  }
  EXPECT_EQ(back.Char[0].RbStr, "かんじ");
  EXPECT_EQ(back.Char[2].Text, "\r");
  EXPECT_EQ(back.Char[3].TextSize, -1);
}

TEST(TextSequence, EmptyFormLeavesNoCharacters) {
  TextSequence seq;
  ASSERT_EQ(seq.SaveDecode(kA), "");
  ASSERT_EQ(seq.SaveDecode(""), "");
  EXPECT_TRUE(seq.Char.empty());
}

// A record may be longer than what it holds; the bytes after its ruby are passed over.
TEST(TextSequence, RecordLengthLeadsToTheNextRecord) {
  std::string padded = kJi + "\x7F\x7F"s;
  padded[0] = 28;
  TextSequence seq;
  ASSERT_EQ(seq.SaveDecode(padded + kA), "");
  ASSERT_EQ(seq.Char.size(), 2u);
  EXPECT_EQ(seq.Char[0].Text, "字");
  EXPECT_EQ(seq.Char[1].Text, "あ");
  EXPECT_EQ(seq.Char[1].TextSize, 24);
}

// Cut anywhere but between two records, the form is refused and the characters stay.
TEST(TextSequence, EveryTruncationIsRefusedUnlessAtARecordEnd) {
  const std::vector<size_t> ends = {kKan.size(), kKan.size() + kJi.size(),
                                    kKan.size() + kJi.size() + kBreak.size()};
  for (size_t n = 1; n < kMixed.size(); ++n) {
    TextSequence seq = SequenceOfA();
    const auto end = std::find(ends.begin(), ends.end(), n);
    if (end != ends.end()) {
      EXPECT_EQ(seq.SaveDecode(kMixed.substr(0, n)), "") << n;
      EXPECT_EQ(seq.Char.size(), size_t(end - ends.begin()) + 1) << n;
    } else {
      EXPECT_EQ(seq.SaveDecode(kMixed.substr(0, n)), "整合性のないセーブファイルです") << n;
      EXPECT_EQ(seq.SaveEncode(), kA) << n;
    }
  }
}

TEST(TextSequence, InconsistentRecordsAreRefused) {
  struct Case { const char* what; size_t offset; uint8_t value; };
  const Case cases[] = {
      {"record length 0", 0, 0},         {"record length below 26", 0, 25},
      {"record length past the end", 0, 27},  {"record length 255", 0, 255},
      {"text longer than its slot", 2, 5},    {"ruby past its record", 24, 1},
  };
  for (const Case& c : cases) {
    for (const std::string& before : {""s, kKan}) {  // as the first and as a later record
      std::string saved = before + kA;
      saved[before.size() + c.offset] = char(c.value);
      TextSequence seq = SequenceOfA();
      EXPECT_EQ(seq.SaveDecode(saved), "整合性のないセーブファイルです") << c.what;
      EXPECT_EQ(seq.SaveEncode(), kA) << c.what;
    }
  }
}

// Text set by hand beyond one character, or a ruby beyond what a record can count, is cut so
// that the form still reads back; a ruby is cut between whole characters.
TEST(TextSequence, OversizedFieldsAreCutToFitTheirRecord) {
  std::string kana;
  for (int i = 0; i < 30000; ++i) kana += "あ";
  TextSequence seq;
  seq.Char.resize(3);
  seq.Char[0].Text = "abcdef";
  seq.Char[1].Text = "い";
  seq.Char[1].RbStr = std::string(70000, 'y');
  seq.Char[2].Text = "う";
  seq.Char[2].RbStr = kana;
  TextSequence back;
  ASSERT_EQ(back.SaveDecode(seq.SaveEncode()), "");
  ASSERT_EQ(back.Char.size(), 3u);
  EXPECT_EQ(back.Char[0].Text, "abcd");
  EXPECT_EQ(back.Char[1].Text, "い");
  EXPECT_EQ(back.Char[1].RbStr, std::string(65535 - 26, 'y'));
  EXPECT_EQ(back.Char[2].Text, "う");
  EXPECT_EQ(back.Char[2].RbStr, kana.substr(0, 21836 * 3));  // 65509 / 3 whole characters
}

}  // namespace textsequencetest
}  // namespace
