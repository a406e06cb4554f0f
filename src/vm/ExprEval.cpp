/*
 * Evaluates postfix expressions with a value stack, as integers or as text. Int turns token texts
 * into terms and hands them to IntOfTerms, so terms resolved earlier through TermOf run through
 * the same loop. Str works on the texts directly.
 */
#include "vm/ExprEval.h"

#include "app/IntlError.h"
#include "lib/StringLib.h"
#include "vm/Identifier.h"
#include "vm/ScenarioArith.h"

namespace ExprEval {

namespace {

bool IsOperatorToken(std::string_view token) {
  return token.size() == 1 && Identifier::IsOperator(uint8_t(token[0]));
}

template <typename T>
T Pop(std::vector<T>& stack) {
  if (stack.empty()) return T{};
  T v = std::move(stack.back());
  stack.pop_back();
  return v;
}

// One operator on x and y; false for a zero divisor.
bool Apply(char op, int32_t x, int32_t y, int32_t& out) {
  // Tested before the switch so that DivRound, Div and Mod are not called with a zero divisor.
  if (y == 0 && (op == '/' || op == '\\' || op == '%')) return false;
  switch (op) {
    case '+': out = ScenarioArith::Add(x, y); break;
    case '-': out = ScenarioArith::Sub(x, y); break;
    case '*': out = ScenarioArith::Mul(x, y); break;
    case '/': out = ScenarioArith::DivRound(x, y); break;
    case '\\': out = ScenarioArith::Div(x, y); break;
    case '%': out = ScenarioArith::Mod(x, y); break;
    // Of the seven operator characters only ^ is left here.
    default: out = ScenarioArith::Pow(x, y); break;
  }
  return true;
}

}  // namespace

int32_t TextToInt(std::string_view text) { return StringLib::ValInt(text); }

IntTerm TermOf(std::string_view token) {
  if (IsOperatorToken(token)) return {token[0], 0};
  return {0, TextToInt(token)};
}

int32_t Int(const std::vector<std::string>& tokens, std::string& error) {
  if (tokens.size() == 1) return TextToInt(tokens[0]);
  std::vector<IntTerm> terms;
  terms.reserve(tokens.size());
  for (const std::string& token : tokens) terms.push_back(TermOf(token));
  return IntOfTerms(terms, error);
}

int32_t IntOfTerms(const std::vector<IntTerm>& terms, std::string& error) {
  if (terms.size() == 1) return terms[0].Op ? 0 : terms[0].Value;
  std::vector<int32_t> stack;
  stack.reserve(terms.size());
  for (const IntTerm& term : terms) {
    if (!term.Op) {
      stack.push_back(term.Value);
      continue;
    }
    // The right operand is on top, so y comes off first: 10 3 2 * - gives 3 * 2 = 6, then 10 - 6 =
    // 4. The short stream 5 - pops y = 5 and x = 0 and gives -5.
    const int32_t y = Pop(stack);
    const int32_t x = Pop(stack);
    int32_t result = 0;
    if (!Apply(term.Op, x, y, result)) {
      error = IntlError::ErrDivisionByZero();
      return 0;
    }
    stack.push_back(result);
  }
  return stack.empty() ? 0 : stack.front();
}

std::string Str(const std::vector<std::string>& tokens) {
  // A lone token is returned before the operator test, so a text variable holding + yields +.
  if (tokens.size() == 1) return tokens[0];
  std::vector<std::string> stack;
  for (const std::string& token : tokens) {
    if (!IsOperatorToken(token)) {
      stack.push_back(token);
      continue;
    }
    std::string y = Pop(stack);
    std::string x = Pop(stack);
    // Other operators just drop both operands: a b c - leaves a.
    if (token[0] == '+') stack.push_back(x + y);
  }
  return stack.empty() ? "" : stack.front();
}

}  // namespace ExprEval
