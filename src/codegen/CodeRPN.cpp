#include "codegen/CodeRPN.h"

#include <algorithm>
#include <limits>

#include "codegen/VariableNames.h"
#include "lib/StringLib.h"
#include "vm/Identifier.h"
#include "vm/OperandTags.h"

namespace {

constexpr std::string_view kNotATerm = "この命令は項として使えません: ";
constexpr std::string_view kNotAnInteger = "整数系属性に文字を含んだ項は使えません: ";

std::string Error(std::string_view text, std::string_view token) {
  return std::string(text) + std::string(token);
}

// The little-endian bytes of v, `width` of them, after the tag.
std::string TagAndBytes(int32_t tag, uint32_t v, int width) {
  std::string out(1, char(uint8_t(tag)));
  for (int i = 0; i < width; ++i) out += char(uint8_t(v >> (8 * i)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits as a number, saturating at the largest 32-bit value: colours need six
// digits, and a longer number must not wrap into a negative one.
int32_t HexValue(std::string_view digits) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t v = 0;
  for (char c : digits) v = std::min(v * 16 + HexDigit(c), kMax);
  return int32_t(v);
}

}  // namespace

std::string CodeRPN::BlockInt(int32_t tag, int32_t value) {
  if (value >= 0 && value <= 127) return TagAndBytes(tag, uint32_t(value), 1);
  if (value >= 128 && value <= 32767) return TagAndBytes(tag + 1, uint32_t(value), 2);
  return TagAndBytes(tag + 3, uint32_t(value), 4);
}

std::string CodeRPN::BlockStr(int32_t tag, std::string_view text) {
  const size_t n = text.size();
  std::string out;
  if (n <= 0xFF) {
    out = TagAndBytes(tag, uint32_t(n), 1);
  } else if (n <= 0xFFFF) {
    out = TagAndBytes(tag + 1, uint32_t(n), 2);
  } else {
    out = TagAndBytes(tag + 3, uint32_t(n), 4);
  }
  return out.append(text);
}

std::string CodeRPN::GenMain(const std::vector<std::string>& tokens, Kind kind,
                             VariantSink* variants) {
  Code.clear();
  for (const std::string& token : tokens) {
    std::string error = GenTerm(token, kind, variants);
    if (!error.empty()) return error;
  }
  return "";
}

std::string CodeRPN::GenTerm(std::string_view token, Kind kind, VariantSink* variants) {
  const char c = token.empty() ? '\0' : token[0];
  if (token.size() == 1 && Identifier::IsOperator(uint8_t(c))) {
    Code += c;
    return "";
  }
  using namespace OperandTags;
  if (c == '%') return Variable(token, kLocalInt, kGlobalInt, variants);
  if (c == '$') return Variable(token, kLocalStr, kGlobalStr, variants);
  if (c == '&' || c == '*') {
    const std::string function = pFunction(token);
    if (function.empty()) return Error(kNotATerm, token);
    Code += function;
    return "";
  }
  if (kind == Kind::Str) {
    Code += BlockStr(OperandTags::kStr, token);
    return "";
  }
  if (IsNegated(token)) return Negated(token.substr(1), kind, variants);
  const std::string constant = pIntConst(token);
  return Literal(token, constant.empty() ? token : std::string_view(constant), kind);
}

bool CodeRPN::IsNegated(std::string_view token) {
  constexpr std::string_view kSigils = "%$&*";
  return token.size() > 1 && token[0] == '-' && kSigils.find(token[1]) != std::string_view::npos;
}

// The machine knows no sign, only "-" between two values: the term is written as 0 minus it,
// three tokens that leave one value, so the sign takes nothing that stands before it.
std::string CodeRPN::Negated(std::string_view term, Kind kind, VariantSink* variants) {
  Code += BlockInt(OperandTags::kInt, 0);
  std::string error = GenTerm(term, kind, variants);
  if (!error.empty()) return error;
  Code += '-';
  return "";
}

std::string CodeRPN::Variable(std::string_view token, uint8_t localTag, uint8_t globalTag,
                              VariantSink* variants) {
  const bool global = token.size() > 1 && token[1] == '!';
  std::string error;
  const int32_t index = AppendVariant(variants, global, token, error);
  // A name the registry refuses is reported, never encoded as a slot that does not exist.
  if (!error.empty()) return error;
  Code += BlockInt(global ? globalTag : localTag, index);
  return "";
}

// A number, a "#" hexadecimal number or, in a position, an alignment word; `word` is the
// token or the literal its named constant stands for. Errors name the token as written.
std::string CodeRPN::Literal(std::string_view token, std::string_view word, Kind kind) {
  if (word.starts_with('&') && kind == Kind::Pos) {
    const std::string function = pFunction(word);
    if (function.empty()) return Error(kNotATerm, token);
    Code += function;
    return "";
  }
  if (word.starts_with('#')) {
    const std::string_view digits = word.substr(1);
    if (!IsHex(digits)) return Error(kNotAnInteger, token);
    Code += BlockInt(OperandTags::kInt, HexValue(digits));
    return "";
  }
  if (!IsNumber(word)) return Error(kNotAnInteger, token);
  Code += BlockInt(OperandTags::kInt, StringLib::ValInt(word));
  return "";
}

bool CodeRPN::IsHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; });
}

bool CodeRPN::IsNumber(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}
