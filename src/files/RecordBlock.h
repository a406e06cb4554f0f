#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/MemoryBlock.h"
#include "platform/Color.h"

// One setting record's save block: its fields one after another, little-endian, inside a save
// container. Writing appends. Reading walks from the start and remembers whether any read ran
// past the end, so a decoder reads every field first, tests Ok() once and changes its record
// only when the whole block was there: a short or damaged block never half-restores a record.
class RecordBlock {
 public:
  // What a decoder answers for a block it cannot use.
  static constexpr std::string_view kDamaged = "整合性のないセーブファイルです";

  RecordBlock() = default;
  // The payload of a save container, to read; not Ok() when the container does not unwrap.
  static RecordBlock Unwrap(std::string_view container);
  // The fields written so far, wrapped in a save container.
  std::string Wrap() const;

  // Numbers keep only the low bits that fit their width.
  void PutUInt8(int64_t v);
  void PutUInt16(int64_t v);
  void PutBoolean(bool v);
  void PutColor(platform::Color c);
  void PutBytes(std::string_view bytes);
  void PutZeros(size_t count);

  // Past the end these give 0, false, black or "" and clear Ok().
  uint8_t ReadUInt8();
  uint16_t ReadUInt16();
  // The same two bytes as a two's-complement number, for fields that may hold a negative one.
  int16_t ReadInt16();
  bool ReadBoolean();
  platform::Color ReadColor();
  std::string ReadBytes(size_t count);
  // Everything not yet read.
  std::string ReadRest();
  void Skip(size_t count);

  bool Ok() const { return ok_; }

 private:
  // Appends `count` zero bytes and gives their offset.
  size_t Grow(size_t count);
  // The offset of the next `count` bytes to read, moving past them; false (and Ok() cleared)
  // when they are not all there.
  bool Take(size_t count, size_t& at);

  MemoryBlock block_;
  size_t pos_ = 0;
  bool ok_ = true;
};
