/*
 * Makes every buffer a new block that shares no bytes with its arguments, and packs colours by
 * shifting channels, so the machine's byte order plays no part.
 */
#include "lib/KernelLib.h"

#include <algorithm>

namespace KernelLib {

MemoryBlock Alloc(int64_t size) { return size > 0 ? MemoryBlock(size_t(size), true) : MemoryBlock(); }

MemoryBlock AllocPPC(int64_t size) {
  return size > 0 ? MemoryBlock(size_t(size), false) : MemoryBlock();
}

MemoryBlock MemAppend(const MemoryBlock& a, const MemoryBlock& b) {
  MemoryBlock joined = MemoryBlock::FromBytes(a.Bytes());
  // The room has to be made first: SetString ignores a write that does not fit, so b's bytes would
  // be lost.
  joined.Resize(a.Size() + b.Size());
  joined.SetString(a.Size(), b.Bytes());
  return joined;
}

MemoryBlock MemCopy(const MemoryBlock& a) { return MemoryBlock::FromBytes(a.Bytes()); }

std::string BtoS(bool b) { return b ? "True" : "False"; }

int32_t LimInt(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

platform::Color ItoC(int32_t v) {
  const auto u = uint32_t(v);
  return {uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
}

int32_t CtoI(platform::Color c) { return int32_t(c.Red) << 16 | int32_t(c.Green) << 8 | c.Blue; }

std::string CtoS(platform::Color c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (uint8_t channel : {c.Red, c.Green, c.Blue}) {
    // The high four bits come first: 0xA5 gives "A5".
    s += kHex[channel >> 4];
    s += kHex[channel & 15];
  }
  return s;
}

}  // namespace KernelLib
