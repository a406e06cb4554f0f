#pragma once

#include <cstdint>
#include <string>

#include "lib/MemoryBlock.h"
#include "platform/Color.h"

// Making, joining and copying byte buffers, and the small conversions between truth values,
// integers, colours and their text forms. An empty MemoryBlock is "no buffer".
namespace KernelLib {

// A zero-filled little-endian buffer; none for size 0 or less.
MemoryBlock Alloc(int64_t size);
// A zero-filled big-endian buffer, for the few records that put the high byte first.
MemoryBlock AllocPPC(int64_t size);
// A new little-endian buffer with a's bytes followed by b's; none when both are empty.
MemoryBlock MemAppend(const MemoryBlock& a, const MemoryBlock& b);
// A new little-endian buffer with the same bytes; none for an empty one.
MemoryBlock MemCopy(const MemoryBlock& a);

inline int32_t BtoI(bool b) { return b ? 1 : 0; }
inline bool ItoB(int64_t v) { return v != 0; }
// "True" or "False", as the debug descriptions show them.
std::string BtoS(bool b);
// Min(Max(v, lo), hi): when lo is greater than hi the result is hi.
int32_t LimInt(int32_t v, int32_t lo, int32_t hi);
// The colour of 0x00RRGGBB; the top byte is dropped.
platform::Color ItoC(int32_t v);
// The inverse of ItoC: 0x00RRGGBB.
int32_t CtoI(platform::Color c);
// Six upper-case hexadecimal digits, red, green, blue.
std::string CtoS(platform::Color c);

}  // namespace KernelLib
