/*
 * Checks how a TextSequence is filled with styled characters, cleared, and read back as plain
 * text. A test makes a style, opens a sequence with TSeqNew and adds text with TSeqApd, or with
 * TSeqApdRb when it carries ruby. A new character draws on two sources: the sequence's running Tmp
 * values give its size and colour, the style passed along gives its shadow and font style. Several
 * tests set the two apart to show which one counts.
 */
#include "screen/TextRenderingLib.h"

#include <gtest/gtest.h>

#include "support/DefaultStyle.h"

#include <string>
#include <vector>

namespace {
// Its own names, apart from the other files of a unity build.
namespace textrenderinglibtest {

using platform::Color;
using namespace TextRenderingLib;

// Returns a fresh copy, so a test can change its style freely. Expected values below count on its
// size 24 and white colour.
CSStext DefaultStyle() {
  CSStext s;
  CSSInitialize(s);
  return s;
}

std::vector<std::string> Texts(const TextSequence& seq) {
  std::vector<std::string> out;
  for (const StyledChar& c : seq.Char) out.push_back(c.Text);
  return out;
}

using Strings = std::vector<std::string>;

// Size and colour are copied from the style, but TmpShadow starts black although fShadow is (4, 5,
// 6).
TEST(TextRenderingLib, NewSequenceRunsInTheStylesSizeAndColour) {
  CSStext style = DefaultStyle();
  style.fSize = 30;
  style.fColor = {1, 2, 3};
  style.fShadow = {4, 5, 6};
  const TextSequence seq = TSeqNew(style, "IPAGothic");
  EXPECT_TRUE(seq.Char.empty());
  EXPECT_EQ(seq.DrawFont, "IPAGothic");
  EXPECT_EQ(seq.TmpSize, 30);
  EXPECT_EQ(seq.TmpColor, (Color{1, 2, 3}));
  EXPECT_EQ(seq.TmpShadow, (Color{0, 0, 0}));
  EXPECT_FALSE(seq.LineFeeded);
  for (int32_t v : {seq.LineWidth, seq.PtrX, seq.LineHeightMax, seq.PtrY, seq.IndentX,
                    seq.IndentY, seq.IndentX0}) {
    EXPECT_EQ(v, 0);
  }
}

TEST(TextRenderingLib, AppendsOneCharacterPerCodePoint) {
  struct Case { const char* text; Strings chars; };
  const Case cases[] = {
      {"", {}},
      {"あ/い", {"あ", "\r", "い"}},
      {"a𠮷é", {"a", "𠮷", "é"}},  // 1, 4 and 2 bytes
      {"//", {"\r", "\r"}},
      {"／", {"／"}},  // only the ASCII slash breaks the line
  };
  const CSStext style = DefaultStyle();
  for (const Case& c : cases) {
    TextSequence seq = TSeqNew(style, "");
    TSeqApd(seq, style, c.text);
    EXPECT_EQ(Texts(seq), c.chars) << c.text;
  }
}

TEST(TextRenderingLib, AppendedCharactersTakeRunningValuesAndTheStyle) {
  CSStext style = DefaultStyle();
  TextSequence seq = TSeqNew(style, "");
  seq.TmpSize = 40;
  seq.TmpColor = {10, 20, 30};
  seq.TmpShadow = {7, 7, 7};  // not given to characters
  style.fShadow = {40, 50, 60};
  style.fStyle = 2;
  TSeqApd(seq, style, "あい");
  // An append does not refresh the running values from the style, so they are set back by hand;
  // without this う would also get size 40.
  seq.TmpSize = style.fSize;
  seq.TmpColor = style.fColor;
  style.fStyle = 0;
  TSeqApd(seq, style, "う");

  struct Expect { int32_t size; Color color; int32_t style; };
  const Expect expect[] = {
      {40, {10, 20, 30}, 2}, {40, {10, 20, 30}, 2}, {24, {255, 255, 255}, 0}};
  ASSERT_EQ(seq.Char.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const StyledChar& c = seq.Char[i];
    EXPECT_EQ(c.TextSize, expect[i].size) << i;
    EXPECT_EQ(c.tColor, expect[i].color) << i;
    EXPECT_EQ(c.tStyle, expect[i].style) << i;
    EXPECT_EQ(c.tShadow, (Color{40, 50, 60})) << i;
    EXPECT_EQ(c.RbLen, 0) << i;
    EXPECT_EQ(c.RbStr, "") << i;
    EXPECT_FALSE(c.IsO2D) << i;
  }
  EXPECT_EQ(style.fSize, 24);
}

TEST(TextRenderingLib, ClearStartsAPageAndKeepsTheRunningValues) {
  const CSStext style = DefaultStyle();
  TextSequence seq = TSeqNew(style, "IPAGothic");
  TSeqApd(seq, style, "あい");
  seq.TmpSize = 40;
  seq.TmpColor = {1, 2, 3};
  seq.TmpShadow = {4, 5, 6};
  // A new sequence already has zeros here, so other numbers are needed to show that the clear
  // resets them.
  seq.LineWidth = seq.PtrX = seq.LineHeightMax = seq.PtrY = 11;
  seq.IndentX = seq.IndentY = seq.IndentX0 = 12;
  seq.LineFeeded = true;
  TSeqClear(seq);
  EXPECT_EQ(TSeqGetLen(&seq), -1);
  EXPECT_FALSE(seq.LineFeeded);
  for (int32_t v : {seq.LineWidth, seq.PtrX, seq.LineHeightMax, seq.PtrY, seq.IndentX,
                    seq.IndentY, seq.IndentX0}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(seq.TmpShadow, (Color{4, 5, 6}));
  EXPECT_EQ(seq.DrawFont, "IPAGothic");
  // The style still says size 24 and white; the character gets 40 and (1, 2, 3) because the
  // running values outlive the clear.
  TSeqApd(seq, style, "う");
  ASSERT_EQ(Texts(seq), Strings{"う"});
  EXPECT_EQ(seq.Char[0].TextSize, 40);
  EXPECT_EQ(seq.Char[0].tColor, (Color{1, 2, 3}));
}

// The part before the first ":" is the base, and its first character carries the ruby and, in
// RbLen, the count of base characters. 𠮷野家 gives 3, counting characters and not its 10 bytes.
// Without ruby RbLen is still set: 漢字 gives 2 with an empty RbStr.
TEST(TextRenderingLib, RubyGoesOnTheFirstBaseCharacter) {
  struct Case { const char* text; Strings chars; const char* ruby; };
  const Case cases[] = {
      {"漢字:かんじ", {"漢", "字"}, "かんじ"},
      {"漢字", {"漢", "字"}, ""},             // no ruby
      {"空:そら:おまけ", {"空"}, "そら"},      // a second ":" ends the ruby
      {"𠮷野家:よしのや", {"𠮷", "野", "家"}, "よしのや"},
      {"あ/い:x", {"あ", "\r", "い"}, "x"},   // the break counts as a base character
      {"字:", {"字"}, ""},
  };
  const CSStext style = DefaultStyle();
  for (const Case& c : cases) {
    TextSequence seq = TSeqNew(style, "");
    // Already in the sequence, so the ruby must land on index 1, the first character of the next
    // append, and not on index 0.
    TSeqApd(seq, style, "前");
    TSeqApdRb(seq, style, c.text);
    Strings all{"前"};
    all.insert(all.end(), c.chars.begin(), c.chars.end());
    ASSERT_EQ(Texts(seq), all) << c.text;
    for (size_t i = 0; i < seq.Char.size(); ++i) {
      const bool first = i == 1;
      EXPECT_EQ(seq.Char[i].RbLen, first ? int32_t(c.chars.size()) : 0) << c.text << i;
      EXPECT_EQ(seq.Char[i].RbStr, first ? c.ruby : "") << c.text << i;
    }
  }
}

// With an empty base nothing is appended, and the character before it must not pick up the ruby.
TEST(TextRenderingLib, RubyWithoutABaseIsDropped) {
  const CSStext style = DefaultStyle();
  for (const char* text : {":るび", "", ":"}) {
    TextSequence seq = TSeqNew(style, "");
    TSeqApd(seq, style, "前");
    TSeqApdRb(seq, style, text);
    ASSERT_EQ(Texts(seq), Strings{"前"}) << text;
    EXPECT_EQ(seq.Char[0].RbLen, 0) << text;
    EXPECT_EQ(seq.Char[0].RbStr, "") << text;
  }
}

// TSeqGetLen gives the last index, not the count: -1 for null or empty, 2 for the three characters
// of あ/い, 4 once 漢字 follows.
TEST(TextRenderingLib, LastIndex) {
  const CSStext style = DefaultStyle();
  TextSequence seq = TSeqNew(style, "");
  EXPECT_EQ(TSeqGetLen(nullptr), -1);
  EXPECT_EQ(TSeqGetLen(&seq), -1);
  TSeqApd(seq, style, "あ/い");
  EXPECT_EQ(TSeqGetLen(&seq), 2);
  TSeqApdRb(seq, style, "漢字:かんじ");
  EXPECT_EQ(TSeqGetLen(&seq), 4);
}

TEST(TextRenderingLib, RawTextDropsControlCharactersAndRuby) {
  struct Case { const char* text; const char* raw; };
  // The literal is split before c because a hex escape would take that letter as a further digit.
  const Case cases[] = {
      {"あ/い", "あい"},
      {"a\tb\x1F" "c", "abc"},
      {"x y\x7F", "x y\x7F"},  // space (32) and DEL are kept
      {"\n\r", ""},
  };
  const CSStext style = DefaultStyle();
  for (const Case& c : cases) {
    TextSequence seq = TSeqNew(style, "");
    TSeqApd(seq, style, c.text);
    EXPECT_EQ(TSeqGetRawTxt(&seq), c.raw) << c.text;
  }
  TextSequence seq = TSeqNew(style, "");
  EXPECT_EQ(TSeqGetRawTxt(nullptr), "");
  EXPECT_EQ(TSeqGetRawTxt(&seq), "");
  TSeqApdRb(seq, style, "漢字:かんじ");
  EXPECT_EQ(TSeqGetRawTxt(&seq), "漢字");
}

// The first argument receives the values. The character already in body keeps size 24, since its
// size was fixed when it was appended.
TEST(TextRenderingLib, CopiesOnlyTheRunningValues) {
  CSStext style = DefaultStyle();
  TextSequence name = TSeqNew(style, "A");
  name.TmpSize = 40;
  name.TmpColor = {1, 2, 3};
  name.TmpShadow = {4, 5, 6};
  TextSequence body = TSeqNew(style, "B");
  TSeqApd(body, style, "あ");
  TSeqCpyTmp(body, name);
  EXPECT_EQ(body.TmpSize, 40);
  EXPECT_EQ(body.TmpColor, (Color{1, 2, 3}));
  EXPECT_EQ(body.TmpShadow, (Color{4, 5, 6}));
  EXPECT_EQ(body.DrawFont, "B");
  ASSERT_EQ(TSeqGetLen(&body), 0);
  EXPECT_EQ(body.Char[0].TextSize, 24);
}

}  // namespace textrenderinglibtest
}  // namespace
