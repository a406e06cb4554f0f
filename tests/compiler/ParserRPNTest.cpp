#include "compiler/ParserRPN.h"

#include <gtest/gtest.h>

#include "compiler/LexerRPN.h"
#include "vm/ExprEval.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace parserrpntest {

using Tokens = std::vector<std::string>;

Tokens PostfixInt(const char* expression) {
  LexerRPN lx;
  lx.LexInt(expression);
  ParserRPN ps;
  ps.PrsInt(lx.Tok);
  return ps.Tok;
}

Tokens PostfixStr(const char* expression) {
  LexerRPN lx;
  lx.LexStr(expression);
  ParserRPN ps;
  ps.PrsStr(lx.Tok);
  return ps.Tok;
}

struct Case {
  const char* expression;
  Tokens want;
};

TEST(ParserRPN, IntegerPrecedenceAndLeftGrouping) {
  const Case cases[] = {
      {"1 + 2 * 3", {"1", "2", "3", "*", "+"}},
      {"(1+2)*3", {"1", "2", "+", "3", "*"}},
      {"2^3^2", {"2", "3", "^", "2", "^"}},
      {"10 \\ 3 % 4", {"10", "3", "\\", "4", "%"}},
      {"10-4-3", {"10", "4", "-", "3", "-"}},
      {"2*3^2", {"2", "3", "2", "^", "*"}},
      {"2^3*2", {"2", "3", "^", "2", "*"}},
      {"8/2*3", {"8", "2", "/", "3", "*"}},
      {"1+2*3-4", {"1", "2", "3", "*", "+", "4", "-"}},
      {"(1+2)*(3-4)", {"1", "2", "+", "3", "4", "-", "*"}},
      {"2^(1+1)", {"2", "1", "1", "+", "^"}},
      {"((5))", {"5"}},
      {"%a*-3+&timer", {"%a", "-3", "*", "&timer", "+"}},
      {"-%a", {"-%a"}},
      {"10 - -%a * 2", {"10", "-%a", "2", "*", "-"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PostfixInt(c.expression), c.want) << c.expression;
}

TEST(ParserRPN, UnbalancedParenthesesAreNotRefused) {
  const Case cases[] = {
      {")(", {"("}},
      {"(1+2", {"1", "2", "+", "("}},  // a "(" left on the stack goes out like an operator
      {"1+2)*3", {"1", "2", "+", "3", "*"}},  // an unmatched ")" flushes what is pending
      {"1*(2+3", {"1", "2", "3", "+", "(", "*"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PostfixInt(c.expression), c.want) << c.expression;
}

TEST(ParserRPN, TextHasOnlyPlusAndStar) {
  const Case cases[] = {
      {"Hello World + $name", {"Hello World", "$name", "+"}},
      {"$a+$b*$c", {"$a", "$b", "$c", "*", "+"}},
      {"($a+$b)*$c", {"$a", "$b", "+", "$c", "*"}},
      {"a+b+c", {"a", "b", "+", "c", "+"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PostfixStr(c.expression), c.want) << c.expression;
  // The integer operators other than "+" and "*" are operands of a text expression.
  ParserRPN ps;
  ps.PrsStr({"a", "-", "b", "^", "c"});
  EXPECT_EQ(ps.Tok, (Tokens{"a", "-", "b", "^", "c"}));
  ps.PrsInt({"a", "-", "b", "^", "c"});
  EXPECT_EQ(ps.Tok, (Tokens{"a", "b", "c", "^", "-"}));
}

TEST(ParserRPN, InterpreterEvaluatesTheParsedIntegerExpressions) {
  struct Eval {
    const char* expression;
    int32_t want;
  };
  const Eval cases[] = {
      {"1+2*3", 7},      {"(1+2)*3", 9},     {"8/3", 3},         {"-8/3", -3},
      {"7/2", 4},        {"8\\3", 2},        {"-8 % 3", -2},     {"2^10", 1024},
      {"10-4-3", 3},     {"1-2+3", 2},       {"12/4/3", 1},      {"2^3^2", 64},
      {"10 % 4 \\ 2", 1}, {"100-2*3^2", 82}, {"(2+3)*(4-1)^2", 45}, {"3 - -5", 8},
      {"2*-3", -6},      {"-2^2", 4},        {"((7))", 7},       {"-5", -5},
      {"+10", 10},       {"-(1+2)*3", -9},   {"(-(2))", -2},     {"-(-(2))", 2},
      {"-(1)+5", 4},     {"+(2)^2", 4},
  };
  for (const Eval& c : cases) {
    std::string error;
    EXPECT_EQ(ExprEval::Int(PostfixInt(c.expression), error), c.want) << c.expression;
    EXPECT_EQ(error, "") << c.expression;
  }
}

TEST(ParserRPN, InterpreterEvaluatesTheParsedTextExpressions) {
  struct Eval {
    const char* expression;
    const char* want;
  };
  const Eval cases[] = {
      {"Hello + World", "HelloWorld"},
      {"a + (b + c)", "abc"},
      {"  こんにちは 世界 ", "こんにちは 世界"},
      {"x-y+z", "x-yz"},
  };
  for (const Eval& c : cases) {
    EXPECT_EQ(ExprEval::Str(PostfixStr(c.expression)), c.want) << c.expression;
  }
}

// The infix shape is checked with the ordering: the postfix order of a malformed expression
// makes the machine stop at the first complete value or read a missing operand as 0.
TEST(ParserRPN, ExpressionsOfTheWrongShapeAreRefusedAtTheirFirstBadToken) {
  const std::string kNoOperator = "数式の項の間に演算子がありません: ";
  const std::string kNoTextOperator =
      "文字列の項の間に演算子がありません（括弧を文字として書くには全角の（）を使います）: ";
  const std::string kNoOperand = "数式に項が足りません: ";
  const std::string kTextOperators = "文字列の式に使える演算子は + だけです: ";
  struct Shape {
    bool text;
    const char* expression;
    std::string error;  // "" for a well-formed expression
  };
  const Shape cases[] = {
      {false, "", ""},
      {false, "(1+2)*-3", ""},
      {false, "((5))", ""},
      {false, "%a*-3+&timer", ""},
      {false, "(1+2)3", kNoOperator + "3"},
      {false, "2(3)", kNoOperator + "("},
      {false, "+", kNoOperand + "+"},
      {false, "1+", kNoOperand + "+"},
      {false, "1+/2", kNoOperand + "/"},
      {false, "()", kNoOperand + ")"},
      {false, "(+1)", ""},
      {false, "(1+)", kNoOperand + ")"},
      // A sign before the first operand is read as 0 + or 0 -; after an operand it would
      // take that operand as its own left one.
      {false, "+10", ""},
      {false, "-(1+2)*3", ""},
      {false, "-(-(2))", ""},
      {false, "2*(+3)", kNoOperand + "+"},
      {false, "10-(-(2))", kNoOperand + "-"},
      {false, "2*+3", kNoOperand + "+"},
      {false, "1-+2", kNoOperand + "+"},
      {false, "++1", kNoOperand + "+"},
      {false, "--5", kNoOperand + "-"},
      // A sign written against a variable or a system value is part of that operand.
      {false, "-%a", ""},
      {false, "- %a", ""},
      {false, "-*system.os", ""},
      {false, "10 - -%a", ""},
      {false, "2*(-%a)", ""},
      {false, "--%a", kNoOperand + "-"},
      {false, "1)+(2", "数式の括弧の数が合いません"},
      {true, "Hello World + $name", ""},
      {true, "(a + b) + c", ""},
      {true, "x-y", ""},
      {true, "（仮） 夕暮れ", ""},
      {true, "(仮) 夕暮れ", kNoTextOperator + "夕暮れ"},
      {true, "a (b) c", kNoTextOperator + "("},
      {true, "(1 + 2) abc", kNoTextOperator + "abc"},
      {true, "a +", kNoOperand + "+"},
      {true, "+abc", ""},
      {true, "*", kNoOperand + "*"},
      {true, "(a) - (b)", kTextOperators + "-"},
      // Texts are only joined; a "*" that begins a term is a system value.
      {true, "星*3", kTextOperators + "*"},
      {true, "a * b", kTextOperators + "*"},
      {true, "(a) * (b)", kTextOperators + "*"},
      {true, "名前 + *player.lastname", ""},
      {true, "*player.lastname + *player.firstname", ""},
      {true, "/", kTextOperators + "/"},
  };
  for (const Shape& c : cases) {
    LexerRPN lx;
    ParserRPN ps;
    if (c.text) {
      lx.LexStr(c.expression);
      EXPECT_EQ(ps.PrsStr(lx.Tok), c.error) << c.expression;
    } else {
      lx.LexInt(c.expression);
      EXPECT_EQ(ps.PrsInt(lx.Tok), c.error) << c.expression;
    }
  }
}

TEST(ParserRPN, EachCallReplacesTheLastResult) {
  ParserRPN ps;
  ps.PrsInt({"1", "+", "2"});
  ps.PrsStr({"a"});
  EXPECT_EQ(ps.Tok, Tokens{"a"});
  ps.PrsInt({});
  EXPECT_TRUE(ps.Tok.empty());
}

}  // namespace parserrpntest
}  // namespace
