#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Cuts an infix expression (a command attribute, an assignment value, a condition operand)
// into operand, operator and parenthesis tokens for ParserRPN. Operands are not classified:
// numbers, "#" hex numbers, variables, system names and literal text all stay one token each,
// for the term encoder to tell apart. The lexer reports nothing; its caller refuses an
// expression whose parentheses do not balance (QuoError) before parsing it.
class LexerRPN {
 public:
  std::vector<std::string> Tok;  // the last expression's tokens, each trimmed, none empty
  int32_t Quo = 0;               // the last expression's "(" count minus its ")" count

  // Integer expressions: the operators + - * / \ % ^; blanks are dropped, so they never
  // split an operand. A sign where an operand may begin stays with it ("-5", "-%a",
  // "-*system.os").
  void LexInt(std::string_view expression);
  // Text expressions: the operators + and *; blanks inside literal text are kept, and a
  // blank alone is no operand ("a + *player.lastname" reads the system value).
  void LexStr(std::string_view expression);

  // The refusal of an expression whose parentheses do not pair up.
  static constexpr std::string_view kQuoError = "数式の括弧の数が合いません";

  // The caller's refusal of the last expression: "" when its parentheses balance.
  std::string QuoError() const;

 private:
  // What one single-byte character does to the token list.
  enum class Role : uint8_t {
    Opener,    // "(" and the operators that never start an operand
    Closer,    // ")"
    Sign,      // "-": an operator where an operand has just ended or a sign begun, else a sign
    Signable,  // an operator where an operand has just ended, else an operand's first char
    Blank,     // dropped
    Space,     // kept in the piece, but it neither begins nor ends an operand
    Operand,
  };
  // What the next character may be: an operand's start, the rest of a signed operand, or an
  // operator after a complete one.
  enum class Due : uint8_t { Operand, Signed, Operator };
  using RoleOf = Role (*)(char c);
  static Role IntRole(char c);
  static Role StrRole(char c);
  static bool IsBlank(char c);
  // Whether a character of this role belongs to the operand being read.
  static bool InOperand(Role role, Due due);

  void Clear();
  void Lex(std::string_view expression, RoleOf roleOf);
  // Appends the trimmed piece when it holds anything; empties the piece in every case.
  void ApdTok(std::string& piece);
};
