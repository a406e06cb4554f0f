#pragma once

#include <cstdint>
#include <string_view>

// The command-class code of a class word, on which the command statements dispatch to the
// generator of that class. 0 tells the caller the word names no class: it then handles the
// word itself (selection keywords, shorthand commands, the end of setting.txt).
class CodeClass {
 public:
  // The word must already be trimmed and lower-cased, as LexerCmd leaves it: the comparison
  // is exact, byte for byte.
  int32_t Main(std::string_view word) const;
};
