#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vm/OperandTags.h"

class VariantSink;

// Encodes an expression, already in postfix order, into the byte stream that the machine's
// expression evaluator reads: operators as their ASCII byte, literals and variable indexes
// as tagged integers and texts, system functions as 1F and a 16-bit code. It checks each
// token and stops at the first that is none of these. Code is scratch: every GenMain
// replaces it, so a caller copies it before encoding the next expression.
class CodeRPN {
 public:
  // How a token that is no operator, variable or system function is read: integer and
  // position as numbers or named constants (position also takes the alignment words),
  // text as a literal.
  enum class Kind : int32_t { Int = 0, Str = 1, Pos = 2 };

  std::string Code;  // the stream of the last GenMain, unwrapped

  // A system function's word and the machine's code of its value.
  struct Function {
    std::string_view word;
    uint16_t code;
  };
  // A named constant and the literal it stands for.
  struct Constant {
    std::string_view word;
    std::string_view literal;
  };
  // The whole tables, in their search order (the command manual is generated from them).
  static std::span<const Function> Functions();
  static std::span<const Constant> Constants();

  // tag + value for 0-127, tag+1 + 16 bits for 128-32767, else tag+3 + 32 bits.
  static std::string BlockInt(int32_t tag, int32_t value);
  // tag + n + bytes for n < 256, tag+1 + 16-bit n for n < 65536, else tag+3 + 32-bit n.
  static std::string BlockStr(int32_t tag, std::string_view text);
  // The three bytes 1F + code of a system-function word (any case); "" for no function.
  static std::string pFunction(std::string_view word);
  // The literal a named constant stands for (any case); "" for no constant.
  static std::string pIntConst(std::string_view word);

  // Empties Code and encodes the tokens in order, numbering variables through `variants`;
  // "" or the first error, Code then holding the tokens before the failing one.
  std::string GenMain(const std::vector<std::string>& tokens, Kind kind, VariantSink* variants);

 private:
  std::string GenTerm(std::string_view token, Kind kind, VariantSink* variants);
  std::string Variable(std::string_view token, uint8_t localTag, uint8_t globalTag,
                       VariantSink* variants);
  std::string Literal(std::string_view token, std::string_view word, Kind kind);
  // A variable or a system value after a sign ("-%a", "-*system.os"), in a number.
  static bool IsNegated(std::string_view token);
  std::string Negated(std::string_view term, Kind kind, VariantSink* variants);
  static bool IsHex(std::string_view text);
  static bool IsNumber(std::string_view text);
};
