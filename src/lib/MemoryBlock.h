#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Color.h"

// The one byte buffer of the program: a growable array of bytes with a byte-order switch that
// governs every multi-byte number read from or written to it. Every access is bounds-checked:
// a read that does not lie wholly inside the buffer yields 0 (or "" for bytes), a write that
// does not is ignored. An empty buffer stands for "no buffer" (see KernelLib::Alloc).
class MemoryBlock {
 public:
  MemoryBlock() = default;
  explicit MemoryBlock(size_t size, bool littleEndian = true);
  // A little-endian buffer holding these bytes.
  static MemoryBlock FromBytes(std::string_view bytes);

  explicit operator bool() const { return !bytes_.empty(); }
  size_t Size() const { return bytes_.size(); }
  // Grows with zero bytes or cuts at the end.
  void Resize(size_t size) { bytes_.resize(size); }
  bool LittleEndian = true;

  // True when the `count` bytes from `offset` lie inside the buffer.
  bool Has(size_t offset, size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }

  uint8_t UInt8Value(size_t offset) const { return uint8_t(UnsignedValue(offset, 1)); }
  int8_t Int8Value(size_t offset) const { return int8_t(UnsignedValue(offset, 1)); }
  uint16_t UInt16Value(size_t offset) const { return uint16_t(UnsignedValue(offset, 2)); }
  int16_t Int16Value(size_t offset) const { return int16_t(UnsignedValue(offset, 2)); }
  uint32_t UInt32Value(size_t offset) const { return uint32_t(UnsignedValue(offset, 4)); }
  int32_t Int32Value(size_t offset) const { return int32_t(UnsignedValue(offset, 4)); }
  int64_t Int64Value(size_t offset) const { return int64_t(UnsignedValue(offset, 8)); }
  double DoubleValue(size_t offset) const;
  bool BooleanValue(size_t offset) const { return UInt8Value(offset) != 0; }
  // A colour is always the 4 bytes B, G, R, 0 (the little-endian integer 0x00RRGGBB),
  // whatever the buffer's byte order; the fourth byte is ignored when reading.
  platform::Color ColorValue(size_t offset) const;
  // The `count` bytes from `offset`; "" when they do not all lie inside the buffer.
  std::string StringValue(size_t offset, size_t count) const;

  void SetUInt8(size_t offset, uint8_t v) { SetUnsigned(offset, 1, v); }
  void SetInt8(size_t offset, int8_t v) { SetUnsigned(offset, 1, uint8_t(v)); }
  void SetUInt16(size_t offset, uint16_t v) { SetUnsigned(offset, 2, v); }
  void SetInt16(size_t offset, int16_t v) { SetUnsigned(offset, 2, uint16_t(v)); }
  void SetUInt32(size_t offset, uint32_t v) { SetUnsigned(offset, 4, v); }
  void SetInt32(size_t offset, int32_t v) { SetUnsigned(offset, 4, uint32_t(v)); }
  void SetInt64(size_t offset, int64_t v) { SetUnsigned(offset, 8, uint64_t(v)); }
  void SetDouble(size_t offset, double v);
  // Writes 1 for true and 0 for false.
  void SetBoolean(size_t offset, bool v) { SetUInt8(offset, v ? 1 : 0); }
  void SetColor(size_t offset, platform::Color c);
  // Copies the bytes to `offset`; ignored unless they all fit.
  void SetString(size_t offset, std::string_view bytes);

  std::string_view Bytes() const { return bytes_; }
  uint8_t* Data() { return reinterpret_cast<uint8_t*>(bytes_.data()); }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  // Moves the bytes out as a byte string, leaving the buffer empty.
  std::string TakeBytes() { return std::move(bytes_); }

 private:
  // Every record of the program's own formats is little-endian: that path is inline.
  uint64_t UnsignedValue(size_t offset, size_t width) const {
    if (!Has(offset, width)) return 0;
    if (std::endian::native == std::endian::little && LittleEndian) {
      const uint8_t* p = Data() + offset;
      switch (width) {
        case 1: return *p;
        case 2: { uint16_t w; std::memcpy(&w, p, 2); return w; }
        case 4: { uint32_t w; std::memcpy(&w, p, 4); return w; }
        default: break;
      }
    }
    return OrderedValue(offset, width);
  }
  uint64_t OrderedValue(size_t offset, size_t width) const;
  void SetUnsigned(size_t offset, size_t width, uint64_t v);

  std::string bytes_;
};
