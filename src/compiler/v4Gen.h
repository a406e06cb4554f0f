#pragma once

#include <cstdint>
#include <string_view>

#include "lib/MemoryBlock.h"

// Tagged byte encoders kept by the command code generator. Their widths (one byte up to 255,
// 16 bits up to 65535, else 32 bits, with tag, tag + 1, tag + 2) are not those of the
// bytecode's operands, which the generator writes in their own form; nothing in the
// bytecode is written with these.
class v4Gen {
 public:
  // tag and the value as one byte (0-255); tag + 1 and 16 bits (256-65535); otherwise
  // tag + 2 and the value as signed 32 bits. Little-endian.
  MemoryBlock wInt(int32_t tag, int32_t value) const;
  // The byte length n in the same three widths as wInt, then the text's bytes.
  MemoryBlock wStr(int32_t tag, std::string_view text) const;
  // The opcode's low 16 bits, high byte first.
  MemoryBlock wOut(int32_t opcode) const;

 private:
  // The tag plus 0, 1 or 2, then the number in 8 or 16 bits unsigned when it fits, else its
  // low 32 bits; `room` zero bytes are left after it for the caller.
  static MemoryBlock Tagged(int32_t tag, int64_t number, size_t room);
};
