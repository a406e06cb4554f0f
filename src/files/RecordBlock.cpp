/*
 * Builds a record by appending fields and reads one back from the front. Writers get their offset
 * from Grow, readers from Take, which alone moves the read position and checks the bounds.
 */
#include "files/RecordBlock.h"

#include "lib/EncodingLib.h"

RecordBlock RecordBlock::Unwrap(std::string_view container) {
  RecordBlock r;
  r.block_ = EncodingLib::EnLoad(container);
  r.ok_ = bool(r.block_);
  return r;
}

std::string RecordBlock::Wrap() const { return EncodingLib::EnSave(block_); }

size_t RecordBlock::Grow(size_t count) {
  const size_t at = block_.Size();
  block_.Resize(at + count);
  return at;
}

// The cast drops the high bits: 300 is stored as 44.
void RecordBlock::PutUInt8(int64_t v) { block_.SetUInt8(Grow(1), uint8_t(v)); }
void RecordBlock::PutUInt16(int64_t v) { block_.SetUInt16(Grow(2), uint16_t(v)); }
void RecordBlock::PutBoolean(bool v) { block_.SetBoolean(Grow(1), v); }
void RecordBlock::PutColor(platform::Color c) { block_.SetColor(Grow(4), c); }
void RecordBlock::PutBytes(std::string_view bytes) { block_.SetString(Grow(bytes.size()), bytes); }
void RecordBlock::PutZeros(size_t count) { Grow(count); }

bool RecordBlock::Take(size_t count, size_t& at) {
  // A failed read leaves pos_ where it was, so a shorter read after it may still succeed; ok_ is
  // never set back, and the decoder's one test at the end still sees the failure.
  if (!block_.Has(pos_, count)) {
    ok_ = false;
    return false;
  }
  at = pos_;
  pos_ += count;
  return true;
}

uint8_t RecordBlock::ReadUInt8() {
  size_t at = 0;
  return Take(1, at) ? block_.UInt8Value(at) : 0;
}

uint16_t RecordBlock::ReadUInt16() {
  size_t at = 0;
  return Take(2, at) ? block_.UInt16Value(at) : 0;
}

// 0xFFFF is read as 65535 and becomes -1.
int16_t RecordBlock::ReadInt16() { return int16_t(ReadUInt16()); }

bool RecordBlock::ReadBoolean() { return ReadUInt8() != 0; }

platform::Color RecordBlock::ReadColor() {
  size_t at = 0;
  return Take(4, at) ? block_.ColorValue(at) : platform::Color{};
}

std::string RecordBlock::ReadBytes(size_t count) {
  size_t at = 0;
  return Take(count, at) ? block_.StringValue(at, count) : std::string();
}

// Take never moves pos_ past the end, so the subtraction cannot wrap.
std::string RecordBlock::ReadRest() { return ReadBytes(block_.Size() - pos_); }

void RecordBlock::Skip(size_t count) {
  size_t at = 0;
  Take(count, at);
}
