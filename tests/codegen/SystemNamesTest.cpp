/*
 * Checks the two word tables of CodeRPN against literal lists. pFunction turns a system word, with
 * its leading & or *, into a three-byte string, and pIntConst turns a bare word into literal text
 * such as a digit, a colour or an alignment word. Both ignore case, compare the whole word and
 * give an empty string for a word they do not hold. The last test chains them, since an alignment
 * literal from pIntConst has to be a word that pFunction knows.
 */
#include <gtest/gtest.h>

#include <string>

#include "codegen/CodeRPN.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace systemnamestest {

using std::string_literals::operator""s;

// Builds the expected bytes: 0x1F, then the code with its low byte first, so 0x4900 becomes 1F 00
// 49. The braces make a string of exactly three chars, which keeps a zero byte that a C string
// would end at.
std::string Function(uint16_t code) { return {char(0x1F), char(code & 0xFF), char(code >> 8)}; }

TEST(pFunctionTest, EveryWordHasItsCode) {
  struct Case { const char* word; uint16_t code; };
  // Some codes have two spellings, such as &loadbuffer.txt and &loadbuffer.text for 0x1890, so a
  // code cannot be turned back into one particular word.
  const Case cases[] = {
      {"&timer", 0x4900}, {"&rnd", 0x4800}, {"&loadbuffer.status", 0x1190},
      {"&loadbuffer.iscurrent", 0x1191}, {"&bgm.position", 0x7000}, {"&se.position", 0x7010},
      {"&snd.position", 0x7020}, {"&mov.pan", 0x7800}, {"&mov.tilt", 0x7801},
      {"&menu.allbutton.visible", 0x11EF}, {"*system.year", 0x10E0}, {"*system.month", 0x10E1},
      {"*system.day", 0x10E2}, {"*system.hour", 0x10E3}, {"*system.minute", 0x10E4},
      {"*system.second", 0x10E5}, {"*system.os", 0x10E8}, {"*vlkr.majorvers", 0x10F0},
      {"*vlkr.minorvers", 0x10F1}, {"*vlkr.develop", 0x10FF}, {"&loadbuffer.txt", 0x1890},
      {"&loadbuffer.text", 0x1890}, {"&loadbuffer.date", 0x1891},
      {"&loadbuffer.shortdate", 0x1892}, {"&loadbuffer.shorttime", 0x1893},
      {"&dialog", 0x2800}, {"&bgm.idv1title", 0x70FF}, {"*playerlastname", 0x4C03},
      {"*player.lastname", 0x4C03}, {"*playerfirstname", 0x4C04},
      {"*player.firstname", 0x4C04}, {"*vlkr.vers", 0x10F2}, {"&l", 0x1030}, {"&c", 0x1031},
      {"&r", 0x1032}, {"&lc", 0x1033}, {"&rc", 0x1034},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeRPN::pFunction(c.word), Function(c.code)) << c.word;
}

TEST(pFunctionTest, CaseIsIgnoredButNothingElse) {
  // The s suffix is needed because the second byte is zero: as a plain literal the expected value
  // would stop after 0x1F.
  EXPECT_EQ(CodeRPN::pFunction("&TIMER"), "\x1F\x00\x49"s);
  EXPECT_EQ(CodeRPN::pFunction("*SYSTEM.Year"), Function(0x10E0));
  // The prefix is part of the word: &timer is known but *timer and timer are not. Blanks are not
  // trimmed, and the bare c that pIntConst accepts means nothing here.
  for (const char* word : {"&timer2", " &timer", "&timer ", "timer", "*timer", "&", "", "c",
                           "&system.year"}) {
    EXPECT_EQ(CodeRPN::pFunction(word), "") << word;
  }
}

TEST(pIntConstTest, EveryWordHasItsLiteral) {
  struct Case { const char* word; const char* literal; };
  // Horizontal and vertical words share their literals: left and top both give &l, right and
  // bottom both give &r.
  const Case cases[] = {
      {"true", "1"}, {"yes", "1"}, {"on", "1"}, {"false", "0"}, {"no", "0"}, {"off", "0"},
      {"black", "#000000"}, {"green", "#008000"}, {"silver", "#C0C0C0"}, {"lime", "#00FF00"},
      {"gray", "#808080"}, {"olive", "#808000"}, {"white", "#FFFFFF"}, {"yellow", "#FFFF00"},
      {"maroon", "#800000"}, {"navy", "#000080"}, {"red", "#FF0000"}, {"blue", "#0000FF"},
      {"purple", "#800080"}, {"teal", "#008080"}, {"fuchsia", "#FF00FF"}, {"aqua", "#00FFFF"},
      {"c", "&c"}, {"center", "&c"},
      {"l", "&l"}, {"left", "&l"}, {"t", "&l"}, {"top", "&l"},
      {"r", "&r"}, {"right", "&r"}, {"b", "&r"}, {"bottom", "&r"},
      {"lc", "&lc"}, {"leftcenter", "&lc"}, {"tc", "&lc"}, {"topcenter", "&lc"},
      {"rc", "&rc"}, {"rightcenter", "&rc"}, {"bc", "&rc"}, {"bottomcenter", "&rc"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeRPN::pIntConst(c.word), c.literal) << c.word;
}

TEST(pIntConstTest, CaseIsIgnoredButNothingElse) {
  EXPECT_EQ(CodeRPN::pIntConst("YES"), "1");
  EXPECT_EQ(CodeRPN::pIntConst("Fuchsia"), "#FF00FF");
  EXPECT_EQ(CodeRPN::pIntConst("BC"), "&rc");
  // A result is not accepted as a word again: &c and 1 are literals this function returns, yet
  // both give an empty string when passed in.
  for (const char* word : {"grey", " red", "red ", "&c", "1", "", "centre", "orange"}) {
    EXPECT_EQ(CodeRPN::pIntConst(word), "") << word;
  }
}

TEST(pIntConstTest, AlignmentLiteralsAreFunctionWords) {
  for (const char* word : {"c", "l", "r", "lc", "rc"}) {
    // Three is the length of a coded word, while an unknown one would have size 0. This fails if
    // an alignment literal is changed in one table only.
    EXPECT_EQ(CodeRPN::pFunction(CodeRPN::pIntConst(word)).size(), 3u) << word;
  }
}

}  // namespace systemnamestest
}  // namespace
