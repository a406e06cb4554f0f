#pragma once

#include <string>
#include <string_view>
#include <vector>

// Turns LexerRPN's infix tokens into the postfix order that the interpreter evaluates: left
// operand, right operand, operator. Precedence, high to low: "^"; "*" "/" "\" "%"; "+" "-".
// Operators of equal precedence group from the left, "^" included: 2^3^2 is (2^3)^2.
// Malformed input is not refused: an unmatched ")" flushes the pending operators and an
// unmatched "(" is left in the output, for the term encoder to meet.
class ParserRPN {
 public:
  std::vector<std::string> Tok;  // the last expression in postfix order

  // Integer tokens: the operators + - * / \ % ^.
  void PrsInt(const std::vector<std::string>& tokens);
  // Text tokens: the operators + and *; any other token, "-" included, is an operand.
  void PrsStr(const std::vector<std::string>& tokens);

 private:
  using IsOp = bool (*)(std::string_view token);
  static bool IsIntOp(std::string_view token);
  static bool IsStrOp(std::string_view token);
  // "(" 4, "^" 3, "*" "/" "\" "%" 2, "+" "-" 1, anything else 0.
  static int Pr(std::string_view token);

  void Clear();
  void Prs(const std::vector<std::string>& tokens, IsOp isOp);
  void CloseParen(std::vector<std::string>& stack);
  void PushOperator(std::vector<std::string>& stack, const std::string& op);
};
