#include "compiler/LexerRPN.h"

#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"
#include "lib/Utf8.h"
#include "vm/Identifier.h"

void LexerRPN::LexInt(std::string_view expression) { Lex(expression, IntRole); }

void LexerRPN::LexStr(std::string_view expression) { Lex(expression, StrRole); }

std::string LexerRPN::QuoError() const { return Quo == 0 ? "" : std::string(kQuoError); }

void LexerRPN::Clear() {
  Tok.clear();
  Quo = 0;
}

// "-", "*" and "%" double as the first character of an operand (a sign, a system name, an
// integer variable), so whether one is an operator depends on whether an operand has just
// ended; ")" ends one, and blanks leave the question as it was.
void LexerRPN::Lex(std::string_view expression, RoleOf roleOf) {
  Clear();
  std::string piece;
  bool operandExpected = true;
  for (size_t at = 0; at < expression.size();) {
    const std::string_view ch = Utf8::CharAt(expression, at);
    at += ch.size();
    const Role role = ch.size() == 1 ? roleOf(ch[0]) : Role::Operand;
    if (role == Role::Blank) continue;
    if (role == Role::Operand || (role == Role::Signable && operandExpected)) {
      piece += ch;
      operandExpected = false;
      continue;
    }
    ApdTok(piece);
    Tok.emplace_back(ch);
    operandExpected = role != Role::Closer;
    if (ch == "(") ++Quo;
    if (ch == ")") --Quo;
  }
  ApdTok(piece);
}

void LexerRPN::ApdTok(std::string& piece) {
  const std::string_view trimmed = StringLib::TrimBlanks(piece);
  if (!trimmed.empty()) Tok.emplace_back(trimmed);
  piece.clear();
}

LexerRPN::Role LexerRPN::IntRole(char c) {
  if (c == '(') return Role::Opener;
  if (c == ')') return Role::Closer;
  if (c == '-' || c == '*' || c == '%') return Role::Signable;
  if (Identifier::IsOperator(uint8_t(c))) return Role::Opener;
  return StringLib::TrimBlanks(std::string_view(&c, 1)).empty() ? Role::Blank : Role::Operand;
}

// Text keeps its blanks and knows no sign: "-" is an ordinary character.
LexerRPN::Role LexerRPN::StrRole(char c) {
  if (c == '(' || c == '+') return Role::Opener;
  if (c == ')') return Role::Closer;
  return c == '*' ? Role::Signable : Role::Operand;
}
