#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The command-class code of a class word, on which the command statements dispatch to the
// generator of that class. 0 tells the caller the word names no class: it then handles the
// word itself (selection keywords, shorthand commands, the end of setting.txt).
class CodeClass {
 public:
  // A class word and the code of its class; several words may share a code.
  struct ClassWord {
    std::string_view word;
    int32_t code;
  };

  // The whole table, in its search order (the command manual is generated from it).
  static std::span<const ClassWord> Words();

  // The word must already be trimmed and lower-cased, as LexerCmd leaves it: the comparison
  // is exact, byte for byte.
  int32_t Main(std::string_view word) const;
};
