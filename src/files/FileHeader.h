#pragma once

#include <string>
#include <string_view>

#include "lib/MemoryBlock.h"

// The parser of a 32-byte header line: "Vlkr", a four-letter type, four version digits, the
// game's identity and version bytes and zeros. Each reader decides what it requires.
class FileHeader {
 public:
  MemoryBlock m{32};
  std::string Type;  // bytes 4-7
  std::string Vers;  // bytes 8-11, the version digits as text
  bool IsVlkr = false;

  // Takes the first 32 bytes of the line (a shorter line leaves the rest zero).
  void SetLine(std::string_view line);
};
