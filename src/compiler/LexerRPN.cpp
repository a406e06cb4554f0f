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
// ended; ")" ends one, and blanks leave the question as it was. After a sign the operand has
// only begun: "*" and "%" still start its name, while a second "-" is an operator.
void LexerRPN::Lex(std::string_view expression, RoleOf roleOf) {
  Clear();
  std::string piece;
  Due due = Due::Operand;
  for (size_t at = 0; at < expression.size();) {
    const std::string_view ch = Utf8::CharAt(expression, at);
    at += ch.size();
    const Role role = ch.size() == 1 ? roleOf(ch[0]) : Role::Operand;
    if (role == Role::Blank) continue;
    if (role == Role::Space) {
      piece += ch;
      continue;
    }
    if (InOperand(role, due)) {
      piece += ch;
      due = role == Role::Sign ? Due::Signed : Due::Operator;
      continue;
    }
    ApdTok(piece);
    Tok.emplace_back(ch);
    due = role == Role::Closer ? Due::Operator : Due::Operand;
    if (ch == "(") ++Quo;
    if (ch == ")") --Quo;
  }
  ApdTok(piece);
}

bool LexerRPN::InOperand(Role role, Due due) {
  if (role == Role::Operand) return true;
  if (role == Role::Signable) return due != Due::Operator;
  return role == Role::Sign && due == Due::Operand;
}

void LexerRPN::ApdTok(std::string& piece) {
  const std::string_view trimmed = StringLib::TrimBlanks(piece);
  if (!trimmed.empty()) Tok.emplace_back(trimmed);
  piece.clear();
}

bool LexerRPN::IsBlank(char c) { return StringLib::TrimBlanks(std::string_view(&c, 1)).empty(); }

LexerRPN::Role LexerRPN::IntRole(char c) {
  if (c == '(') return Role::Opener;
  if (c == ')') return Role::Closer;
  if (c == '-') return Role::Sign;
  if (c == '*' || c == '%') return Role::Signable;
  if (Identifier::IsOperator(uint8_t(c))) return Role::Opener;
  return IsBlank(c) ? Role::Blank : Role::Operand;
}

// Text keeps its blanks and knows no sign: "-" is an ordinary character. A blank is part of
// the text around it, yet a blank alone is no operand: after "+ " a "*" still begins one.
LexerRPN::Role LexerRPN::StrRole(char c) {
  if (c == '(' || c == '+') return Role::Opener;
  if (c == ')') return Role::Closer;
  if (c == '*') return Role::Signable;
  return IsBlank(c) ? Role::Space : Role::Operand;
}
