#pragma once

#include <cstdint>

namespace Identifier {

// The seven operator characters of scenario expressions: + - * / % \ ^. The term encoder
// and the evaluators share this one test.
inline bool IsOperator(uint8_t c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '\\' || c == '^';
}

}  // namespace Identifier
