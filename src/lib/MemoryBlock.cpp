/*
 * Maps numbers, colours and runs of bytes to offsets in one byte string and back. The numeric
 * accessors meet in SetUnsigned and the header's UnsignedValue, which check the range and apply
 * the block's byte order; real numbers pass through them as their 64-bit pattern.
 */
#include "lib/MemoryBlock.h"

#include <bit>
#include <cstring>

MemoryBlock::MemoryBlock(size_t size, bool littleEndian)
    : LittleEndian(littleEndian), bytes_(size, '\0') {}

MemoryBlock MemoryBlock::FromBytes(std::string_view bytes) {
  MemoryBlock block;
  block.bytes_.assign(bytes);
  return block;
}

// Checks no range itself: UnsignedValue calls it only after Has succeeded. Bytes 12 34 (hex) give
// 0x3412 little-endian and 0x1234 big-endian.
uint64_t MemoryBlock::OrderedValue(size_t offset, size_t width) const {
  const uint8_t* p = Data() + offset;
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) {
    const size_t shift = 8 * (LittleEndian ? i : width - 1 - i);
    v |= uint64_t(p[i]) << shift;
  }
  return v;
}

void MemoryBlock::SetUnsigned(size_t offset, size_t width, uint64_t v) {
  if (!Has(offset, width)) return;
  uint8_t* p = Data() + offset;
  if (std::endian::native == std::endian::little && LittleEndian) {
    // The low bytes of v lie first in memory here, so copying width bytes drops the high ones,
    // just as the loop below does.
    std::memcpy(p, &v, width);
    return;
  }
  for (size_t i = 0; i < width; ++i) {
    const size_t shift = 8 * (LittleEndian ? i : width - 1 - i);
    p[i] = uint8_t(v >> shift);
  }
}

double MemoryBlock::DoubleValue(size_t offset) const {
  return std::bit_cast<double>(UnsignedValue(offset, 8));
}

void MemoryBlock::SetDouble(size_t offset, double v) {
  SetUnsigned(offset, 8, std::bit_cast<uint64_t>(v));
}

platform::Color MemoryBlock::ColorValue(size_t offset) const {
  if (!Has(offset, 4)) return {};
  const uint8_t* p = Data() + offset;
  return {p[2], p[1], p[0]};
}

void MemoryBlock::SetColor(size_t offset, platform::Color c) {
  if (!Has(offset, 4)) return;
  uint8_t* p = Data() + offset;
  p[0] = c.Blue;
  p[1] = c.Green;
  p[2] = c.Red;
  p[3] = 0;
}

std::string MemoryBlock::StringValue(size_t offset, size_t count) const {
  if (!Has(offset, count)) return {};
  return bytes_.substr(offset, count);
}

void MemoryBlock::SetString(size_t offset, std::string_view bytes) {
  if (!Has(offset, bytes.size())) return;
  std::memcpy(Data() + offset, bytes.data(), bytes.size());
}
