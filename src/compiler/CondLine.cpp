#include "compiler/CondLine.h"

#include "compiler/CommandStatement.h"
#include "compiler/Compiler.h"

namespace {

constexpr std::string_view kNoVariableName = "変数名がありません:";

constexpr std::string_view kNotVariable = "左辺は変数のみ使用可能です: ";

struct Comparison {
  std::string_view op;
  int32_t code;
};

// Codes of the machine's variable comparisons, the variable on the left.
constexpr int32_t kEqual = 0;
constexpr int32_t kNotEqual = 11;
constexpr Comparison kComparisons[] = {
    {"=", kEqual}, {"!", kNotEqual}, {">", 12}, {"<", 13}, {"<=", 14}, {">=", 15},
};

// The splitter's fields, copied: the action goes through the same single splitter again.
struct Condition {
  std::string name;
  std::string op;
  std::string value;
  std::string action;
};

}  // namespace

int32_t CondLine::OperatorCode(std::string_view op, bool emptyValue) {
  if (emptyValue && op.empty()) return kNotEqual;
  if (emptyValue && op == "!") return kEqual;
  for (const Comparison& c : kComparisons) {
    if (op == c.op) return c.code;
  }
  return kEqual;
}

std::string CondLine::Compile(std::string_view statement) {
  LexerIfVar& split = *cpl_.LxIfVar;
  split.MainIf(statement.empty() ? statement : statement.substr(1));
  const Condition cond{split.Name, split.Op, split.rValue, split.Cond};
  const bool integer = cond.name.starts_with('%');
  if (!integer && !cond.name.starts_with('$')) return std::string(kNotVariable) + cond.name;
  // A sigil alone (also what a global marker, which conditions cannot test, leaves behind)
  // would test a nameless variable.
  if (cond.name.size() == 1) return std::string(kNoVariableName) + std::string(statement);
  CplCmd& gen = cpl_.Gen();
  // Conditions test local variables only; a "!" after the sigil is part of the local name.
  std::string error;
  const int32_t index = gen.AppendVariant(false, cond.name, error);
  if (!error.empty()) return error;
  const int32_t code = OperatorCode(cond.op, cond.value.empty());

  error = Action(cond.action);
  if (!error.empty()) return error;
  if (gen.xNotGenerated()) error = gen.Block(Opcodes::kNop, gen.tNil(""), true);
  if (!error.empty()) return error;
  const MemoryBlock body = gen.xGetdat();
  const MemoryBlock offsets = gen.xGetIdx();
  gen.xNilGenerated();

  error = gen.Block(Opcodes::kLoadA, gen.tRawInt(code), true);
  if (error.empty()) error = gen.Block(Opcodes::kLoadB, gen.tRawInt(index), false);
  if (error.empty()) {
    error = integer ? gen.Block(Opcodes::kIfInt, gen.tInt(cond.value), false)
                    : gen.Block(Opcodes::kIfStr, gen.tStr(cond.value), false);
  }
  if (!error.empty()) return error;
  gen.xAddToGenerated(body, offsets);
  return gen.Block(Opcodes::kEndIf, gen.tNil(""), false);
}

// "?", "@" and "_" mean nothing here: such an action is message text, the character
// included, so conditions never nest.
std::string CondLine::Action(std::string_view action) {
  if (action.empty() || action.front() == '#') return "";
  CplCmd& gen = cpl_.Gen();
  switch (action.front()) {
    case '$':
    case '%': return gen.EntryVar(action);
    case '&':
    case '*': return CommandStatement(cpl_).Compile(action.substr(1));
    default: return gen.EntryTxt(action);
  }
}
