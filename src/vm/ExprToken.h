#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One token of an expression operand's payload, parsed but not yet read: variables keep
// their index and system values their code, so a parsed operand can be kept and evaluated
// again with the values of the moment.
struct ExprToken {
  enum class Kind : uint8_t {
    Operator,    // Text holds the operator character
    System,      // Value holds the 16-bit code
    Integer,     // Value holds the literal
    Text,        // Text holds the literal (never empty: an empty literal is no token)
    LocalInt,    // Value holds the variable's index
    GlobalInt,
    LocalText,
    GlobalText,
  };

  Kind kind = Kind::Integer;
  int32_t Value = 0;
  std::string Text;

  bool IsGlobal() const { return kind == Kind::GlobalInt || kind == Kind::GlobalText; }
  friend bool operator==(const ExprToken&, const ExprToken&) = default;

  // Parses a whole payload in stream order. A byte that starts no token is skipped; a token
  // whose fields run past the end of the payload ends the stream.
  static std::vector<ExprToken> Parse(std::string_view payload);
  // The same into `tokens`, whose storage is reused.
  static void Parse(std::string_view payload, std::vector<ExprToken>& tokens);
};
