#include "compiler/LexerRPN.h"

#include <gtest/gtest.h>

namespace {
// Its own names, apart from the other files of a unity build.
namespace lexerrpntest {

using Tokens = std::vector<std::string>;

struct Case {
  const char* expression;
  Tokens want;
};

TEST(LexerRPN, IntegerOperatorsSignsAndOperands) {
  const Case cases[] = {
      {"1 + 2 * 3", {"1", "+", "2", "*", "3"}},
      {"(1+2)*3", {"(", "1", "+", "2", ")", "*", "3"}},
      {"10 \\ 3 % 4", {"10", "\\", "3", "%", "4"}},
      {"2^3^2", {"2", "^", "3", "^", "2"}},
      // "-" starts an operand where one is expected, and is an operator after one.
      {"-5", {"-5"}},
      {"3-5", {"3", "-", "5"}},
      {"3 - -5", {"3", "-", "-5"}},
      {"2*-3", {"2", "*", "-3"}},
      {"(-1)-1", {"(", "-1", ")", "-", "1"}},
      // After a sign "%" and "*" begin its operand's name; a second "-" is an operator.
      {"-%a", {"-%a"}},
      {"- %!g", {"-%!g"}},
      {"-*system.os", {"-*system.os"}},
      {"10 - -%a", {"10", "-", "-%a"}},
      {"(-%a)*2", {"(", "-%a", ")", "*", "2"}},
      {"--5", {"-", "-", "5"}},
      {"-(1)", {"-", "(", "1", ")"}},
      {"0-%a", {"0", "-", "%a"}},
      {"%a%%b", {"%a", "%", "%b"}},
      {"5*%x", {"5", "*", "%x"}},
      {"*a**b", {"*a", "*", "*b"}},
  };
  LexerRPN lx;
  for (const Case& c : cases) {
    lx.LexInt(c.expression);
    EXPECT_EQ(lx.Tok, c.want) << c.expression;
    EXPECT_EQ(lx.Quo, 0) << c.expression;
  }
}

TEST(LexerRPN, IntegerOperandKindsStayWhole) {
  const Case cases[] = {
      {"#FF+#1a", {"#FF", "+", "#1a"}},
      {"%x+$y", {"%x", "+", "$y"}},
      {"%!x^2", {"%!x", "^", "2"}},
      {"$!name*3", {"$!name", "*", "3"}},
      {"*system.year+1", {"*system.year", "+", "1"}},
      {"&timer/2", {"&timer", "/", "2"}},
      {"%a = 1", {"%a=1"}},  // comparison characters are operand characters
      {"1<>2", {"1<>2"}},
      {"２＋３", {"２＋３"}},  // full-width operators are text
      {"%得点-1", {"%得点", "-", "1"}},
  };
  LexerRPN lx;
  for (const Case& c : cases) {
    lx.LexInt(c.expression);
    EXPECT_EQ(lx.Tok, c.want) << c.expression;
  }
}

TEST(LexerRPN, IntegerBlanksAreDroppedButFullWidthSpaceIsText) {
  const Case cases[] = {
      {"%a b", {"%ab"}},
      {"1\t+\r\n2", {"1", "+", "2"}},
      {"- 5", {"-5"}},  // the blank does not end the sign's operand
      {"3 -\t-5", {"3", "-", "-5"}},
      {"　1", {"　1"}},
      {"", {}},
      {"  \t ", {}},
  };
  LexerRPN lx;
  for (const Case& c : cases) {
    lx.LexInt(c.expression);
    EXPECT_EQ(lx.Tok, c.want) << c.expression;
  }
}

TEST(LexerRPN, TextKeepsInnerBlanksAndKnowsOnlyPlusAndStar) {
  const Case cases[] = {
      {"Hello World + $name", {"Hello World", "+", "$name"}},
      {"$a +*system.os", {"$a", "+", "*system.os"}},
      // A blank alone is no operand: after "+ " a "*" still begins a system value.
      {"$a + *system.os", {"$a", "+", "*system.os"}},
      {"名前 + *player.lastname", {"名前", "+", "*player.lastname"}},
      {"*a + \t*b", {"*a", "+", "*b"}},
      {"( *a)", {"(", "*a", ")"}},
      // After a value and a blank, "*" is the operator.
      {"a * b", {"a", "*", "b"}},
      {"x-y", {"x-y"}},
      {"  a  b  ", {"a  b"}},
      {"*a*b", {"*a", "*", "b"}},
      {"($a+$b)*$c", {"(", "$a", "+", "$b", ")", "*", "$c"}},
      {"\"a b\"+c", {"\"a b\"", "+", "c"}},  // quotes are ordinary characters
      {"こんにちは＋世界", {"こんにちは＋世界"}},
      {"   ", {}},
  };
  LexerRPN lx;
  for (const Case& c : cases) {
    lx.LexStr(c.expression);
    EXPECT_EQ(lx.Tok, c.want) << c.expression;
  }
}

TEST(LexerRPN, QuoCountsParenthesesAndTheCallerRefusesAnImbalance) {
  struct QuoCase {
    const char* expression;
    int32_t quo;
  };
  const QuoCase cases[] = {
      {"((1)", 1}, {"(1))", -1}, {"(1+(2*3))", 0}, {"((((", 4}, {"（1", 0},
  };
  LexerRPN lx;
  for (const QuoCase& c : cases) {
    lx.LexInt(c.expression);
    EXPECT_EQ(lx.Quo, c.quo) << c.expression;
    EXPECT_EQ(lx.QuoError(), c.quo == 0 ? "" : "数式の括弧の数が合いません") << c.expression;
    lx.LexStr(c.expression);
    EXPECT_EQ(lx.Quo, c.quo) << c.expression;
  }
  // Balanced but misordered passes the count.
  lx.LexInt(")(");
  EXPECT_EQ(lx.Tok, (Tokens{")", "("}));
  EXPECT_EQ(lx.Quo, 0);
  EXPECT_EQ(lx.QuoError(), "");
}

TEST(LexerRPN, EachCallReplacesTheLastResult) {
  LexerRPN lx;
  lx.LexInt("((1+2");
  lx.LexStr("a");
  EXPECT_EQ(lx.Tok, Tokens{"a"});
  EXPECT_EQ(lx.Quo, 0);
  lx.LexInt("");
  EXPECT_TRUE(lx.Tok.empty());
}

}  // namespace lexerrpntest
}  // namespace
