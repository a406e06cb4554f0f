/*
 * Packs numbers and text into tagged blocks: Tagged picks the width and sizes the block, and wStr
 * fills the room it leaves.
 */
#include "compiler/v4Gen.h"

#include "lib/KernelLib.h"

MemoryBlock v4Gen::Tagged(int32_t tag, int64_t number, size_t room) {
  const size_t width = number >= 0 && number <= 0xFF ? 1 : number >= 0 && number <= 0xFFFF ? 2 : 4;
  // Tag 5 with number 300 takes width 2 and step 1, giving the bytes 6, 44, 1.
  const uint32_t step = width == 1 ? 0 : width == 2 ? 1 : 2;
  MemoryBlock out = KernelLib::Alloc(int64_t(1 + width + room));
  out.SetUInt8(0, uint8_t(uint32_t(tag) + step));
  if (width == 1) out.SetUInt8(1, uint8_t(number));
  if (width == 2) out.SetUInt16(1, uint16_t(number));
  if (width == 4) out.SetUInt32(1, uint32_t(number));
  return out;
}

MemoryBlock v4Gen::wInt(int32_t tag, int32_t value) const {
  // A negative value never takes a short form: it is written in full as signed 32 bits.
  return Tagged(tag, value, 0);
}

MemoryBlock v4Gen::wStr(int32_t tag, std::string_view text) const {
  MemoryBlock out = Tagged(tag, int64_t(text.size()), text.size());
  // Counting back from the end finds the room whichever width the length took: 300 bytes of text
  // start at 3.
  out.SetString(out.Size() - text.size(), text);
  return out;
}

MemoryBlock v4Gen::wOut(int32_t opcode) const {
  MemoryBlock out = KernelLib::AllocPPC(2);
  out.SetUInt16(0, uint16_t(uint32_t(opcode)));
  return out;
}
