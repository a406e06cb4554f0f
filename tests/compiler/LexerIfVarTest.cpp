/*
 * Checks the two entry points of LexerIfVar, which share one set of result fields. MainVar splits
 * an assignment into Name, Op and rValue and sets Globe for a leading "!"; MainIf splits a
 * condition the same way and puts the action behind the first ":" into Cond. The tables run
 * through one lexer per test, so a field that a call fails to reset spoils a later row. The last
 * test alternates both calls to check the same across them.
 */
#include "compiler/LexerIfVar.h"

#include <gtest/gtest.h>

namespace {
// Its own names, apart from the other files of a unity build.
namespace lexerifvartest {

// `name` and `rValue` are expected without outer blanks, except where a marker or a missing
// operator changes the cut.
struct VarCase {
  const char* statement;
  const char* name;
  const char* op;
  const char* rValue;
  bool globe;
};

TEST(LexerIfVar, MainVarSplitsAtTheFirstOperatorCharacter) {
  // The statements arrive without their "%" or "$" sigil: «%a = 1» as «a = 1».
  const VarCase cases[] = {
      {"score = 10", "score", "=", "10", false},
      {"a = 1", "a", "=", "1", false},
      {"s = some text", "s", "=", "some text", false},
      {"a = -5", "a", "=", "-5", false},
      {"a+3", "a", "+", "3", false},
      {"a += 2", "a", "+", "= 2", false},  // the operator is one character
      {"a-1", "a", "-", "1", false},
      {"a*3", "a", "*", "3", false},
      {"a/2", "a", "/", "2", false},
      {"a\\2", "a", "\\", "2", false},
      {"a%3", "a", "%", "3", false},
      {"a^2", "a", "^", "2", false},
      {"my-count = 1", "my", "-", "count = 1", false},
      {"s = a+b", "s", "=", "a+b", false},
      {"s=", "s", "=", "", false},
      {"名前 = 太郎", "名前", "=", "太郎", false},
      {"名前＝太郎", "名前＝太郎", "郎", "", false},  // full-width "=" is no operator
  };
  LexerIfVar lx;
  for (const VarCase& c : cases) {
    lx.MainVar(c.statement);
    EXPECT_EQ(lx.Name, c.name) << c.statement;
    EXPECT_EQ(lx.Op, c.op) << c.statement;
    EXPECT_EQ(lx.rValue, c.rValue) << c.statement;
    EXPECT_EQ(lx.Globe, c.globe) << c.statement;
    EXPECT_EQ(lx.Cond, "") << c.statement;
  }
}

// Only a "!" at the start of the trimmed statement is the marker; in "g! = 5" it stays in the
// name. For "name  " the name is trimmed, yet Op is the blank, because the last character comes
// from the untrimmed text. That character is a whole one, not a byte, as 変数 with Op 数 shows.
TEST(LexerIfVar, MainVarGlobalMarkerAndMissingOperator) {
  const VarCase cases[] = {
      {"!score=5", "score", "=", "5", true},
      {"!g = 5", "g", "=", "5", true},
      {" ! g = 2", " g", "=", "2", true},  // the marker goes after the trim
      {"g! = 5", "g!", "=", "5", false},
      // Without an operator Op keeps the last character, which the caller refuses.
      {"a", "a", "a", "", false},
      {"name  ", "name", " ", "", false},
      {"変数", "変数", "数", "", false},
      {"", "", "", "", false},
  };
  LexerIfVar lx;
  for (const VarCase& c : cases) {
    lx.MainVar(c.statement);
    EXPECT_EQ(lx.Name, c.name) << c.statement;
    EXPECT_EQ(lx.Op, c.op) << c.statement;
    EXPECT_EQ(lx.rValue, c.rValue) << c.statement;
    EXPECT_EQ(lx.Globe, c.globe) << c.statement;
  }
}

// `cond` is the action behind the ":", not the condition itself, which is split over the three
// fields before it.
struct IfCase {
  const char* condition;
  const char* name;
  const char* op;
  const char* rValue;
  const char* cond;
};

// Takes a pointer range so that tables of different lengths can share it; `end` is one past the
// last row.
void ExpectIf(const IfCase* begin, const IfCase* end) {
  LexerIfVar lx;
  for (const IfCase* c = begin; c != end; ++c) {
    lx.MainIf(c->condition);
    EXPECT_EQ(lx.Name, c->name) << c->condition;
    EXPECT_EQ(lx.Op, c->op) << c->condition;
    EXPECT_EQ(lx.rValue, c->rValue) << c->condition;
    EXPECT_EQ(lx.Cond, c->cond) << c->condition;
    // A "!" in a condition is a comparison character, even in "%!g", so MainIf leaves Globe false.
    EXPECT_FALSE(lx.Globe) << c->condition;
  }
}

// Two-character spellings fold into one form: "=>" becomes ">=", "=<" becomes "<=", and both "<>"
// and "!=" become "!". In "%a>=-3" the "-" is no comparison character and stays with the value.
TEST(LexerIfVar, MainIfComparisonOperatorsAreNormalised) {
  const IfCase cases[] = {
      {"%a = 1 : *jmp = x", "%a", "=", "1", "*jmp = x"},
      {"%a > 2 : z", "%a", ">", "2", "z"},
      {"%a < 2 : z", "%a", "<", "2", "z"},
      {"%a >= 3 : y", "%a", ">=", "3", "y"},
      {"%a => 3 : y", "%a", ">=", "3", "y"},
      {"%a <= 3 : y", "%a", "<=", "3", "y"},
      {"%a =< 3 : y", "%a", "<=", "3", "y"},
      {"%a ! 2 : z", "%a", "!", "2", "z"},
      {"%a <> 2: z", "%a", "!", "2", "z"},
      {"%a != 2: z", "%a", "!", "2", "z"},
      {"%a == 1 : q", "%a", "==", "1", "q"},  // unlisted runs stay as written
      {"%a >< 1 : q", "%a", "><", "1", "q"},
      {"%a>=-3:&wait=1", "%a", ">=", "-3", "&wait=1"},
      {"$s != abc", "$s", "!", "abc", ""},
  };
  ExpectIf(std::begin(cases), std::end(cases));
}

// The operator characters are taken out and the blanks around them stay: "%!g = 1" collects "!"
// and "=", which fold to "!", and leaves "g " and " 1" joined as "g  1".
TEST(LexerIfVar, MainIfTruthTestsAndOperatorCharactersAnywhere) {
  const IfCase cases[] = {
      {"%flag : *jmp = a", "%flag", "", "", "*jmp = a"},
      {"!%flag : z", "%flag", "!", "", "z"},  // the operand moves into Name
      {"%seen! : First visit", "%seen", "!", "", "First visit"},
      {"$name = : No name", "$name", "=", "", "No name"},
      // Every comparison character before the ":" joins Op, wherever it stands.
      {"%!g = 1 : w", "%", "!", "g  1", "w"},
      {"%a = 1 = 2 : w", "%a", "==", "1  2", "w"},
  };
  ExpectIf(std::begin(cases), std::end(cases));
}

// A ":" inside a value ends the condition too, so "f:x" is cut after "f" and the rest becomes the
// action.
TEST(LexerIfVar, MainIfSplitsTheActionAtTheFirstColonOnly) {
  const IfCase cases[] = {
      {"%a = 1 : *jmp = f:x", "%a", "=", "1", "*jmp = f:x"},
      {"%a = f:x : *jmp = a", "%a", "=", "f", "x : *jmp = a"},
      {": *jmp = a", "", "", "", "*jmp = a"},
      {"%a=1:", "%a", "=", "1", ""},
      {"$s = 名前：太郎 : 台詞", "$s", "=", "名前：太郎", "台詞"},  // full-width ":" is text
      {"", "", "", "", ""},
  };
  ExpectIf(std::begin(cases), std::end(cases));
}

// Each call follows one that filled fields it must clear itself: MainVar drops the action "x", and
// MainIf on a bare "%b" drops the global flag, the "=" and the "2".
TEST(LexerIfVar, EachCallReplacesAllFields) {
  LexerIfVar lx;
  lx.MainIf("%a = 1 : x");
  lx.MainVar("!g = 2");
  EXPECT_EQ(lx.Cond, "");
  EXPECT_TRUE(lx.Globe);
  lx.MainIf("%b");
  EXPECT_FALSE(lx.Globe);
  EXPECT_EQ(lx.Name, "%b");
  EXPECT_EQ(lx.Op, "");
  EXPECT_EQ(lx.rValue, "");
}

}  // namespace lexerifvartest
}  // namespace
