#pragma once

#include <string>
#include <string_view>
#include <vector>

// Turns LexerRPN's infix tokens into the postfix order that the interpreter evaluates: left
// operand, right operand, operator. Precedence, high to low: "^"; "*" "/" "\" "%"; "+" "-".
// Operators of equal precedence group from the left, "^" included: 2^3^2 is (2^3)^2.
// Each call also checks the infix shape (operand, operator, operand, ..., parentheses around
// any operand) and returns "" or the refusal naming the first token that breaks it: the
// machine would otherwise stop after the first complete value and drop the rest of the
// text, or read a missing operand as 0 or the empty text. Tok is filled in either case;
// an unmatched ")" flushes the pending operators and an unmatched "(" is left in the output.
class ParserRPN {
 public:
  std::vector<std::string> Tok;  // the last expression in postfix order

  // Integer tokens: the operators + - * / \ % ^.
  std::string PrsInt(const std::vector<std::string>& tokens);
  // Text tokens: the operators + and *, ordered as in integers. Every operator but "+" is
  // refused: "*" between texts has no value in the machine, and any other character standing
  // alone the term encoder would write as an operator that this order never placed.
  std::string PrsStr(const std::vector<std::string>& tokens);

 private:
  static bool IsIntOp(std::string_view token);
  static bool IsStrOp(std::string_view token);
  // "(" 4, "^" 3, "*" "/" "\" "%" 2, "+" "-" 1, anything else 0.
  static int Pr(std::string_view token);
  static std::string Shape(const std::vector<std::string>& tokens, bool text);

  void Clear();
  void Prs(const std::vector<std::string>& tokens, bool text);
  void CloseParen(std::vector<std::string>& stack);
  void PushOperator(std::vector<std::string>& stack, const std::string& op);
};
