#include "compiler/ParserRPN.h"

#include "compiler/LexerRPN.h"
#include "vm/Identifier.h"

namespace {

constexpr std::string_view kNoOperator = "数式の項の間に演算子がありません: ";
constexpr std::string_view kNoTextOperator =
    "文字列の項の間に演算子がありません（括弧を文字として書くには全角の（）を使います）: ";
constexpr std::string_view kNoOperand = "数式に項が足りません: ";
constexpr std::string_view kNotATextOperator = "文字列の式に使える演算子は + だけです: ";

std::string Refusal(std::string_view text, std::string_view token) {
  return std::string(text).append(token);
}

}  // namespace

std::string ParserRPN::PrsInt(const std::vector<std::string>& tokens) {
  Prs(tokens, false);
  return Shape(tokens, false);
}

std::string ParserRPN::PrsStr(const std::vector<std::string>& tokens) {
  Prs(tokens, true);
  return Shape(tokens, true);
}

bool ParserRPN::IsIntOp(std::string_view token) {
  return token.size() == 1 && Identifier::IsOperator(uint8_t(token[0]));
}

bool ParserRPN::IsStrOp(std::string_view token) { return token == "+" || token == "*"; }

int ParserRPN::Pr(std::string_view token) {
  if (token == "(") return 4;
  if (token == "^") return 3;
  if (token == "*" || token == "/" || token == "\\" || token == "%") return 2;
  return token == "+" || token == "-" ? 1 : 0;
}

// Walks the infix tokens, knowing at each step whether an operand or an operator is due.
// An empty list is an omitted value and passes. A "+" or "-" before the first operand, at the
// start or just inside a parenthesis, is a sign: the machine reads its missing left operand
// from an empty stack as 0, so "+10" and "-(%a + 1)" mean what they say. Anywhere else the
// stack holds an earlier operand, which the sign would take ("2*(+3)" gave 0). A "-" the lexer
// kept with its value ("-5", "-%a") is part of that operand and stands wherever one may.
std::string ParserRPN::Shape(const std::vector<std::string>& tokens, bool text) {
  bool operandDue = true;
  bool operandSeen = false;
  bool signAllowed = true;
  int depth = 0;
  for (const std::string& token : tokens) {
    const bool opener = token == "(";
    if (opener || (token != ")" && !IsIntOp(token))) {  // what starts an operand
      if (!operandDue) return Refusal(text ? kNoTextOperator : kNoOperator, token);
      if (opener) ++depth;
      operandDue = opener;
      operandSeen = operandSeen || !opener;
      signAllowed = !operandSeen;
      continue;
    }
    if (text && token != ")" && !IsStrOp(token)) return Refusal(kNotATextOperator, token);
    const bool sign = operandDue && signAllowed && (token == "+" || token == "-");
    signAllowed = false;  // a second sign in a row would be taken before its operand
    if (sign) continue;
    if (operandDue) return Refusal(kNoOperand, token);
    // Texts are only joined: the machine has no meaning for a text times anything ("" came).
    if (text && token == "*") return Refusal(kNotATextOperator, token);
    if (token == ")" && --depth < 0) return std::string(LexerRPN::kQuoError);
    operandDue = token != ")";
  }
  if (!tokens.empty() && operandDue) return Refusal(kNoOperand, tokens.back());
  return depth == 0 ? "" : std::string(LexerRPN::kQuoError);
}

void ParserRPN::Clear() { Tok.clear(); }

// The shunting-yard conversion over an operator stack that holds only "(" and operators.
void ParserRPN::Prs(const std::vector<std::string>& tokens, bool text) {
  Clear();
  const auto isOp = text ? IsStrOp : IsIntOp;
  std::vector<std::string> stack;
  for (const std::string& token : tokens) {
    if (token == "(") {
      stack.push_back(token);
    } else if (token == ")") {
      CloseParen(stack);
    } else if (isOp(token)) {
      PushOperator(stack, token);
    } else {
      Tok.push_back(token);
    }
  }
  Tok.insert(Tok.end(), stack.rbegin(), stack.rend());
}

// An unmatched ")" empties the whole stack, so the operators before it still reach Tok.
void ParserRPN::CloseParen(std::vector<std::string>& stack) {
  while (!stack.empty() && stack.back() != "(") {
    Tok.push_back(std::move(stack.back()));
    stack.pop_back();
  }
  if (!stack.empty()) stack.pop_back();
}

void ParserRPN::PushOperator(std::vector<std::string>& stack, const std::string& op) {
  while (!stack.empty() && stack.back() != "(" && Pr(stack.back()) >= Pr(op)) {
    Tok.push_back(std::move(stack.back()));
    stack.pop_back();
  }
  stack.push_back(op);
}
