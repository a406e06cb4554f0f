#include "compiler/LexerIfVar.h"

#include <utility>

#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"
#include "lib/Utf8.h"
#include "vm/Identifier.h"

namespace {

bool IsAssignOp(std::string_view ch) {
  return ch.size() == 1 && (ch[0] == '=' || Identifier::IsOperator(uint8_t(ch[0])));
}

bool IsCompareChar(std::string_view ch) {
  return ch == "=" || ch == "!" || ch == ">" || ch == "<";
}

std::string Trimmed(std::string_view s) { return std::string(StringLib::TrimBlanks(s)); }

}  // namespace

void LexerIfVar::MainVar(std::string_view statement) {
  Clear();
  size_t split = statement.size();
  for (size_t at = 0; at < statement.size();) {
    const std::string_view ch = Utf8::CharAt(statement, at);
    Op = ch;
    if (IsAssignOp(ch)) {
      split = at;
      break;
    }
    at += ch.size();
  }
  Name = Trimmed(statement.substr(0, split));
  if (split < statement.size()) rValue = Trimmed(statement.substr(split + 1));
  // The marker is removed after the trim, so « ! g» keeps the blank in « g».
  if (!Name.empty() && Name[0] == '!') {
    Globe = true;
    Name.erase(0, 1);
  }
}

void LexerIfVar::MainIf(std::string_view condition) {
  Clear();
  size_t at = 0;
  while (at < condition.size()) {
    const std::string_view ch = Utf8::CharAt(condition, at);
    at += ch.size();
    if (ch == ":") {
      Cond = Trimmed(condition.substr(at));
      break;
    }
    if (IsCompareChar(ch)) {
      Op += ch;
    } else {
      (Op.empty() ? Name : rValue) += ch;
    }
  }
  Name = Trimmed(Name);
  rValue = Trimmed(rValue);
  NormaliseOp();
  if (Name.empty()) std::swap(Name, rValue);
}

void LexerIfVar::Clear() {
  Name.clear();
  Op.clear();
  rValue.clear();
  Cond.clear();
  Globe = false;
}

// Authors write the two-character comparisons either way round; the condition compiler
// knows one spelling of each, and "!" alone for "not equal".
void LexerIfVar::NormaliseOp() {
  if (Op == "=>") Op = ">=";
  if (Op == "=<") Op = "<=";
  if (Op == "<>" || Op == "!=") Op = "!";
}
