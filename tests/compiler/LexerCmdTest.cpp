/*
 * Feeds single command lines to LexerCmd::Main and compares the class, member and attributes it
 * leaves in the object's fields. Most tests pass a table to ExpectSplits, which runs its rows
 * through one lexer, so a field left over from one row shows up as a failure in the next. Main has
 * to run before the fields or Atr are read, since they describe the last line given.
 */
#include "compiler/LexerCmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {
// Its own names, apart from the other files of a unity build.
namespace lexercmdtest {

// `line` is both the input and the label of a failure; `all` is the whole text after the first
// "=", trimmed at its ends but with its inner blanks kept.
struct Split {
  const char* line;
  std::string cls, mtd;
  std::vector<std::string> attributes;
  std::string all;
};

void ExpectSplit(const LexerCmd& lx, const Split& c) {
  EXPECT_EQ(lx.Cls, c.cls) << c.line;
  EXPECT_EQ(lx.Mtd, c.mtd) << c.line;
  EXPECT_EQ(lx.AtrDat, c.attributes) << c.line;
  EXPECT_EQ(lx.AtrAll, c.all) << c.line;
  // AtrCnt is the index of the last attribute, not their number: -1 without a list, 0 for "x =", 1
  // for "a, b".
  EXPECT_EQ(lx.AtrCnt(), int32_t(c.attributes.size()) - 1) << c.line;
}

void ExpectSplits(const std::vector<Split>& cases) {
  LexerCmd lx;
  for (const Split& c : cases) {
    lx.Main(c.line);
    ExpectSplit(lx, c);
  }
}

TEST(LexerCmd, SplitsClassMemberAndAttributes) {
  ExpectSplits({
      {"layer.load = bg.jpg, 3", "layer", "load", {"bg.jpg", "3"}, "bg.jpg, 3"},
      {"ldcg = bg.jpg", "ldcg", "", {"bg.jpg"}, "bg.jpg"},
      {"menu.button.set = a.png : load", "menu", "button.set", {"a.png : load"}, "a.png : load"},
      {"a.b.c = x=1", "a", "b.c", {"x=1"}, "x=1"},
      {"a..b", "a", ".b", {}, ""},
      {"wait", "wait", "", {}, ""},
      {"layer.show", "layer", "show", {}, ""},
      {"", "", "", {}, ""},
      {".", "", "", {}, ""},
      {".x = 1", "", "x", {"1"}, "1"},
      {"setting.txt", "setting", "txt", {}, ""},
  });
}

// An "=" opens a list even with nothing behind it, so "layer.show =" has one empty attribute where
// "layer.show" has none. Two commas make three attributes.
TEST(LexerCmd, EmptyAttributesAtEitherEndOfTheList) {
  ExpectSplits({
      {"layer.show =", "layer", "show", {""}, ""},
      {"x = , 5", "x", "", {"", "5"}, ", 5"},
      {"a = 1,", "a", "", {"1", ""}, "1,"},
      {"a = ,,", "a", "", {"", "", ""}, ",,"},
      {"=", "", "", {""}, ""},
  });
}

// Only parentheses protect a comma; quotes are ordinary characters.
TEST(LexerCmd, ParenthesesKeepCommasInsideAnAttribute) {
  // A comma splits where opening and closing parentheses balance: in "1), 2" the count is -1 and
  // the comma stays, in "1)(, 2" it is back at 0 and the comma splits.
  ExpectSplits({
      {"mes.showeffect = fade(1, 2), 500", "mes", "showeffect", {"fade(1, 2)", "500"},
       "fade(1, 2), 500"},
      {"a = f(g(1, 2), 3), 4", "a", "", {"f(g(1, 2), 3)", "4"}, "f(g(1, 2), 3), 4"},
      {"a = 1), 2", "a", "", {"1), 2"}, "1), 2"},
      {"a = 1)(, 2", "a", "", {"1)(", "2"}, "1)(, 2"},
      {"a = ((1, 2)", "a", "", {"((1, 2)"}, "((1, 2)"},
      {"text = \"a, b\"", "text", "", {"\"a", "b\""}, "\"a, b\""},
  });
}

TEST(LexerCmd, WordsAreTrimmedAndLowerCasedAttributesKeepTheirCase) {
  ExpectSplits({
      {"LAYER . Load=bg.jpg", "layer", "load", {"bg.jpg"}, "bg.jpg"},
      {"\tWAIT\t.\tClick\t", "wait", "click", {}, ""},
      {"Layer.Load = BG.JPG , Fade(A, B) ", "layer", "load", {"BG.JPG", "Fade(A, B)"},
       "BG.JPG , Fade(A, B)"},
      {"Menu.Button.Set=A.PNG:Load", "menu", "button.set", {"A.PNG:Load"}, "A.PNG:Load"},
      {"  GO  ", "go", "", {}, ""},
  });
}

// "、", "，", "．", "＝" and the full-width space are text, never delimiters or blanks, and
// full-width letters are not folded.
TEST(LexerCmd, FullWidthCharactersNeverDelimit) {
  // In "Ｌayer.Ｌoad＝X" the ASCII "." still splits, but no "=" is found, so the X belongs to the
  // member and is lower-cased with it.
  ExpectSplits({
      {"game.title = 物語、その一", "game", "title", {"物語、その一"}, "物語、その一"},
      {"text = 「あ，い」、う, え", "text", "", {"「あ，い」、う", "え"},
       "「あ，い」、う, え"},
      {"ＬＡＹＥＲ．ｌｏａｄ＝ｂｇ", "ＬＡＹＥＲ．ｌｏａｄ＝ｂｇ", "", {}, ""},
      {"Ｌayer.Ｌoad＝X", "Ｌayer", "Ｌoad＝x", {}, ""},
      {"\u3000layer.load = \u3000bg\u3000", "\u3000layer", "load", {"\u3000bg\u3000"},
       "\u3000bg\u3000"},
      {"a = （1, 2）", "a", "", {"（1", "2）"}, "（1, 2）"},
      {"名前.値 = 一, 二", "名前", "値", {"一", "二"}, "一, 二"},
  });
}

TEST(LexerCmd, EachLineReplacesTheWholeResult) {
  LexerCmd lx;
  lx.Main("layer.load = a, b");
  lx.Main("click");
  ExpectSplit(lx, {"click", "click", "", {}, ""});
  lx.Main("x.y = 1");
  lx.Main("z =");
  ExpectSplit(lx, {"z =", "z", "", {""}, ""});
}

TEST(LexerCmd, AttributeOutsideTheListIsEmpty) {
  LexerCmd lx;
  lx.Main("layer.load = bg.jpg, 3");
  EXPECT_EQ(lx.Atr(0), "bg.jpg");
  EXPECT_EQ(lx.Atr(1), "3");
  EXPECT_EQ(lx.Atr(-1), "");
  EXPECT_EQ(lx.Atr(lx.AtrCnt() + 1), "");
  EXPECT_EQ(lx.Atr(std::numeric_limits<int64_t>::max()), "");
  // The low 32 bits of this index are 0, so narrowing it before the range check would return
  // "bg.jpg".
  EXPECT_EQ(lx.Atr(std::numeric_limits<int64_t>::min()), "");
  lx.Main("layer.show");
  EXPECT_EQ(lx.Atr(0), "");
}

}  // namespace lexercmdtest
}  // namespace
