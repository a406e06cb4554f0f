#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/MemoryBlock.h"
#include "vm/AnchorTable.h"

// One compiled scenario in memory: the instruction records, the index of their offsets and
// the anchors. Every read is bounds-checked: an instruction or a byte outside the bank reads
// as 0 (or ""), so a damaged record never makes the machine read past a buffer.
class ScenBank {
 public:
  // The instruction records back to back; each starts with its 16-bit opcode.
  MemoryBlock Dat;
  // One 32-bit little-endian offset into Dat per instruction.
  MemoryBlock Idx;
  // The anchors in their stored form, kept while the bank is stashed.
  std::string AncBlock;
  // The scenario file the bank was compiled from; empty for the main bank.
  std::string Posix;
  AnchorTable Anc;
  // The development mode's compiler notes the source line of each instruction (the tag line
  // counting as line 1), so that a message can tell the author where; a packaged game has none.
  std::vector<int32_t> Lines;

  void Clear();
  // The source line of instruction i; 0 when it is not known (a packaged game, a bank whose
  // lines were not kept with its instructions).
  int32_t LineOf(int32_t i) const;
  int32_t Count() const { return int32_t(Idx.Size() / 4); }
  // The instructions compiled from scenario file `file`: from its first instruction (its
  // "file@" anchor) up to the next file's first or the bank's end. False when the bank holds
  // no such file.
  bool FileSpan(std::string_view file, int32_t& first, int32_t& end) const;
  // The end of the file whose first instruction is `first`: the next file's first instruction,
  // or the bank's end.
  int32_t FileEnd(int32_t first) const;
  // A 16-bit digest of the opcodes of instructions [first, end): it changes when an
  // instruction is added, removed or replaced by another kind, but not when only its operands
  // (a text, a number) change. 0 for an empty or inverted range. Saves and read flags keep it
  // to tell whether the scenario they were made with still has the same shape.
  uint16_t OpDigest(int32_t first, int32_t end) const;
  // The same digest carried on over the operand of the first message text (add body text) of
  // instructions [end - 1, limit): it changes too when other words stand there, as they do at
  // a point that a line added among lines of the same kind has moved onto another page, but
  // not when words change elsewhere. OpDigest when no message text stands there.
  uint16_t WordsDigest(int32_t first, int32_t end, int32_t limit) const;
  // The offset of instruction i's record in Dat; 0 for an instruction outside the index.
  int32_t GetDatPtr(int32_t i) const;
  // The byte at `off` of instruction i's record.
  uint8_t Byte(int32_t i, int32_t off) const;
  // The record's first two bytes as a little-endian number (its opcode), each byte read as
  // Byte reads it; the index is looked up once, as the interpreter does it per instruction.
  uint16_t Opcode(int32_t i) const;
  // The five-byte base-100 number at `off` of instruction i's record; 0 unless it lies
  // wholly inside Dat.
  int32_t Long(int32_t i, int32_t off) const;
  // The `len` scrambled bytes at `off` of instruction i's record, unscrambled; "" unless
  // they lie wholly inside Dat.
  std::string Strg(int32_t i, int32_t off, int32_t len) const;
  // The same bytes as they are stored (scrambled), without copying them.
  std::string_view Raw(int32_t i, int32_t off, int32_t len) const;

 private:
  // The position in Dat of byte `off` of instruction i's record; false when it is negative
  // (so that it can never wrap into a huge unsigned offset).
  bool DatPos(int32_t i, int32_t off, size_t& pos) const;
};
