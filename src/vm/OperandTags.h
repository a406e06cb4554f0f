#pragma once

#include <cstdint>

// The tags of an operand's tokens: the code generator writes them, the machine reads them. A
// tagged number or length follows its base tag in one byte, base + 1 in two bytes and base + 3
// in four, little-endian.
namespace OperandTags {

inline constexpr uint8_t kFunction = 0x1F;   // a system value; its code follows
inline constexpr uint8_t kInt = 0x80;        // an integer
inline constexpr uint8_t kStr = 0x88;        // a text literal: its byte length, then its bytes
inline constexpr uint8_t kLocalInt = 0x90;   // variables by slot number
inline constexpr uint8_t kGlobalInt = 0x94;
inline constexpr uint8_t kLocalStr = 0x98;
inline constexpr uint8_t kGlobalStr = 0x9C;
inline constexpr uint8_t kWide16 = 1;  // added to a base tag for the two-byte form
inline constexpr uint8_t kWide32 = 3;  // and for the four-byte form

// Whether the tag is the base tag in one of its three widths.
constexpr bool Is(uint8_t tag, uint8_t base) {
  return tag == base || tag == base + kWide16 || tag == base + kWide32;
}

// Whether the tag names a variable, in any store and width.
constexpr bool IsVariable(uint8_t tag) {
  return tag >= kLocalInt && tag <= kGlobalStr + kWide32 && (tag & 3) != 2;
}

}  // namespace OperandTags
