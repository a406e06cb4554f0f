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

  // Bytes 20-31 are zero in every file but src.vkd, whose header keeps there the default
  // picture extension the About picture was named with. Readers of earlier releases never
  // look at them, and their packages leave them zero.
  static constexpr size_t kNoteAt = 20;
  static constexpr size_t kNoteSize = 12;
  // The note up to its first zero byte.
  std::string Note() const;
  // The 32-byte header `line` with `note` in its last 12 bytes; `line` unchanged when the
  // note is longer than they are or holds a zero byte, which would cut it short.
  static std::string WithNote(std::string_view line, std::string_view note);
};
