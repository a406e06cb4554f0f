#include "compiler/ParserRPN.h"

#include "vm/Identifier.h"

void ParserRPN::PrsInt(const std::vector<std::string>& tokens) { Prs(tokens, IsIntOp); }

void ParserRPN::PrsStr(const std::vector<std::string>& tokens) { Prs(tokens, IsStrOp); }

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

void ParserRPN::Clear() { Tok.clear(); }

// The shunting-yard conversion over an operator stack that holds only "(" and operators.
void ParserRPN::Prs(const std::vector<std::string>& tokens, IsOp isOp) {
  Clear();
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
