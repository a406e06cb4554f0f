#pragma once

#include <string>
#include <string_view>

// Splits a variable statement or a condition into a left side, an operator and a right side,
// and a condition also into its action after the ":". It checks nothing: the callers judge
// the operator and compile both sides as expressions.
class LexerIfVar {
 public:
  std::string Name;    // left side, trimmed (MainVar: without the global marker "!")
  std::string Op;      // operator (MainIf: normalised)
  std::string rValue;  // right side, trimmed
  bool Globe = false;  // MainVar only: the name was written with a leading "!"
  std::string Cond;    // MainIf only: the action after the first ":", trimmed

  // A variable statement without its "%" or "$" sigil. The operator is the first of
  // = + - * / ^ \ %, one character: «a += 1» gives Op "+" and rValue «= 1». When there is
  // none, Op holds the statement's last character (no operator) and rValue is empty, and
  // the caller reports the missing operator.
  void MainVar(std::string_view statement);
  // A conditional line without its "?". Every "=", "!", ">" and "<" before the first ":"
  // joins Op wherever it stands; "=>" becomes ">=", "=<" "<=", "<>" and "!=" "!". A
  // condition that begins with its operator («!%flag») has its operand moved into Name.
  void MainIf(std::string_view condition);

 private:
  void Clear();
  void NormaliseOp();
};
