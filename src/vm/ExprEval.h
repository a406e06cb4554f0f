#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Evaluation of an expression operand's postfix token texts. Integer literals, variables and
// system values all arrive as texts; in a stream of two or more tokens a token is an operator
// when it is exactly one operator character, so a text variable holding "+" acts as "+".
// A malformed stream never fails: a missing operand reads as 0 (or ""), and the result is
// the bottom of the stack.
namespace ExprEval {

// A token of an integer evaluation already resolved: an operator character, or a value.
struct IntTerm {
  char Op = 0;  // 0 for a value
  int32_t Value = 0;
};

// The number at the start of a text (blanks, sign, digits; a fraction is truncated), 0 when
// there is none, clamped to the 32-bit range.
int32_t TextToInt(std::string_view text);
// The integer value. A zero divisor of "/", "\" or "%" sets `error` to the division message
// and the expression yields 0.
int32_t Int(const std::vector<std::string>& tokens, std::string& error);
// The same over resolved terms (a lone term is always a value).
int32_t IntOfTerms(const std::vector<IntTerm>& terms, std::string& error);
// The term of a token text in a stream of two or more tokens.
IntTerm TermOf(std::string_view token);
// The text value: "+" joins its operands; the other operators take theirs and give nothing.
std::string Str(const std::vector<std::string>& tokens);

}  // namespace ExprEval
