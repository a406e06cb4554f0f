/*
 * Checks how ExprEval evaluates postfix token lists, as 32-bit integers through Int and as text
 * through Str, and which bytes Identifier::IsOperator accepts. Operands come before their operator
 * and wait on a stack. A zero divisor is reported through Int's error argument, while malformed
 * lists leave it empty and still give a value.
 */
#include "vm/ExprEval.h"

#include <gtest/gtest.h>

#include "vm/Identifier.h"

namespace {

using Tokens = std::vector<std::string>;

TEST(ExprEval, IntegerOperatorsOnPostfixTokens) {
  struct Case { Tokens tokens; int32_t want; };
  // Sums and products wrap, so 65536 * 65536 gives 0, but powers clamp: 2 ^ 40 gives 2147483647. A
  // remainder takes the left operand's sign.
  const Case cases[] = {
      {{"7", "3", "-"}, 4},  // the left operand comes first
      {{"8", "3", "/"}, 3},
      {{"-8", "3", "/"}, -3},
      {{"7", "2", "/"}, 4},  // halves go away from zero
      {{"-7", "2", "/"}, -4},
      {{"8", "3", "\\"}, 2},
      {{"-8", "3", "\\"}, -2},
      {{"-8", "3", "%"}, -2},
      {{"8", "-3", "%"}, 2},
      {{"2", "10", "^"}, 1024},
      {{"2", "-1", "^"}, 0},
      {{"2", "40", "^"}, 2147483647},
      {{"-2", "41", "^"}, -2147483647 - 1},
      {{"2147483647", "1", "+"}, -2147483647 - 1},
      {{"-2147483648", "1", "-"}, 2147483647},
      {{"65536", "65536", "*"}, 0},
      {{"-2147483648", "-1", "\\"}, -2147483647 - 1},
      {{"-2147483648", "-1", "%"}, 0},
      {{"1", "2", "+", "3", "*"}, 9},
      {{"12abc", "1", "+"}, 13},  // a text reads as its leading number
      {{"abc", "1", "+"}, 1},
      {{"2.9", "1", "+"}, 3},  // fractions are truncated
      {{"-5", "2", "*"}, -10},  // "-5" is a value, not the operator
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ExprEval::Int(c.tokens, error), c.want) << testing::PrintToString(c.tokens);
    EXPECT_EQ(error, "");
  }
}

TEST(ExprEval, OneTokenIsAValueEvenWhenItLooksLikeAnOperator) {
  std::string error;
  EXPECT_EQ(ExprEval::Int({}, error), 0);
  EXPECT_EQ(ExprEval::Int({"+"}, error), 0);
  EXPECT_EQ(ExprEval::Int({"42"}, error), 42);
  EXPECT_EQ(ExprEval::Str({"+"}), "+");
  EXPECT_EQ(ExprEval::Str({}), "");
  EXPECT_EQ(error, "");
}

TEST(ExprEval, MalformedStreamsDoNotFail) {
  std::string error;
  // Missing operands are no error: the 5 survives both operators.
  EXPECT_EQ(ExprEval::Int({"5", "+", "+"}, error), 5);
  EXPECT_EQ(ExprEval::Int({"-", "-"}, error), 0);
  EXPECT_EQ(ExprEval::Int({"1", "2", "3"}, error), 1);  // the bottom of the stack
  EXPECT_EQ(ExprEval::Str({"a", "*", "b"}), "b");
  EXPECT_EQ(error, "");
}

TEST(ExprEval, ZeroDivisorReportsAndYieldsZero) {
  for (const char* op : {"/", "\\", "%"}) {
    std::string error;
    // The 100 and the final + show that evaluation stops at the zero divisor: going on with 0
    // would give 100.
    EXPECT_EQ(ExprEval::Int({"100", "5", "0", op, "+"}, error), 0) << op;
    EXPECT_EQ(error, "0での除算が発生しました") << op;
  }
  std::string error;
  // An infinite power clamps to the largest integer.
  EXPECT_EQ(ExprEval::Int({"0", "-1", "^"}, error), 2147483647);  // not a division
  EXPECT_EQ(error, "");
}

TEST(ExprEval, TextPlusJoinsAndOtherOperatorsLeaveNothing) {
  EXPECT_EQ(ExprEval::Str({"a", "1", "+", "2", "+"}), "a12");
  EXPECT_EQ(ExprEval::Str({"名前", "5", "+"}), "名前5");
  EXPECT_EQ(ExprEval::Str({"x", "y", "-"}), "");
  // The unsupported - consumes x and y, so + finds z alone and keeps it.
  EXPECT_EQ(ExprEval::Str({"x", "y", "-", "z", "+"}), "z");
}

TEST(Identifier, OperatorCharacters) {
  std::string ops;
  // Bytes are tried in ascending order, which fixes the order of the expected string.
  for (int c = 0; c < 256; ++c) {
    if (Identifier::IsOperator(uint8_t(c))) ops += char(c);
  }
  EXPECT_EQ(ops, "%*+-/\\^");
}

}  // namespace
