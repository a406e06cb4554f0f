#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lib/MemoryBlock.h"
#include "platform/Color.h"

// One description of a fixed-layout save record serves both directions. A record's owner
// writes a single routine that names each field once, with its offset and width; run on a
// writer it fills the record from the fields, run on a reader it fills the fields from the
// record. A record can therefore never be written one way and read another.
//
// The routine takes its object as a template parameter, so the same text runs on a const
// object (writing) and on a mutable one (reading):
//   template <class Self> void Fields(Self& s, RecordFields& r) {
//     r.UInt16(2, s.fTime);
//     r.Boolean(4, s.Looping);
//   }
// Numbers keep the low bits that fit their width; a reader gives unsigned fields back
// unsigned and signed fields back sign-extended.
class RecordFields {
 public:
  // A zero-filled record of `size` bytes to be filled.
  static RecordFields Writer(size_t size);
  // The bytes copied into a zero-filled record of `size` bytes: bytes beyond it are ignored
  // and missing ones read as 0.
  static RecordFields Reader(std::string_view bytes, size_t size);

  bool Reading() const { return reading_; }

  // The numbers a field of a width holds. A record keeps only the low bits of a number outside
  // them, so its owner keeps each such field within its range wherever the field is set, and a
  // load gives back what was shown.
  struct Range {
    int32_t low, high;
    // v brought within the range: below it the lowest, above it the highest.
    int32_t Clamp(int64_t v) const { return int32_t(std::clamp<int64_t>(v, low, high)); }
  };
  static constexpr Range kUInt8Range{0, UINT8_MAX};
  static constexpr Range kUInt16Range{0, UINT16_MAX};
  static constexpr Range kInt16Range{INT16_MIN, INT16_MAX};

  // The payload of a save container that holds at least a record's `fixed` bytes; empty when
  // the container does not unwrap or is shorter.
  static MemoryBlock Payload(std::string_view container, size_t fixed);
  // The save container at `at` of a run of containers, by its own 32-bit length, moving past
  // it; false when the length is shorter than a container's head or runs past the bytes.
  static bool NextContainer(std::string_view bytes, size_t& at, std::string_view& container);

  // A record of `size` bytes made from `self` by its description, and the fields of `self`
  // read back from such a record by the same description.
  template <class Self, class Describe>
  static std::string Encode(const Self& self, size_t size, Describe describe) {
    RecordFields r = Writer(size);
    describe(self, r);
    return r.Take();
  }
  template <class Self, class Describe>
  static void Decode(Self& self, std::string_view bytes, size_t size, Describe describe) {
    RecordFields r = Reader(bytes, size);
    describe(self, r);
  }

  template <class T> void Boolean(size_t at, T& v) {
    Sync(v, [&] { return block_.BooleanValue(at); },
         [&](bool x) { block_.SetBoolean(at, x); });
  }
  template <class T> void UInt8(size_t at, T& v) {
    Sync(v, [&] { return block_.UInt8Value(at); },
         [&](int64_t x) { block_.SetUInt8(at, uint8_t(x)); });
  }
  template <class T> void UInt16(size_t at, T& v) {
    Sync(v, [&] { return block_.UInt16Value(at); },
         [&](int64_t x) { block_.SetUInt16(at, uint16_t(x)); });
  }
  template <class T> void Int16(size_t at, T& v) {
    Sync(v, [&] { return block_.Int16Value(at); },
         [&](int64_t x) { block_.SetUInt16(at, uint16_t(x)); });
  }
  template <class T> void Int32(size_t at, T& v) {
    Sync(v, [&] { return block_.Int32Value(at); },
         [&](int64_t x) { block_.SetInt32(at, int32_t(x)); });
  }
  template <class T> void UInt32(size_t at, T& v) {
    Sync(v, [&] { return block_.UInt32Value(at); },
         [&](int64_t x) { block_.SetUInt32(at, uint32_t(x)); });
  }
  // A field of one of the ranges above, stored in its width and read back in its sign.
  template <class T> void Number(size_t at, Range range, T& v) {
    if (range.high <= UINT8_MAX) {
      UInt8(at, v);
    } else if (range.low < 0) {
      Int16(at, v);
    } else {
      UInt16(at, v);
    }
  }
  template <class T> void Color(size_t at, T& v) {
    Sync(v, [&] { return block_.ColorValue(at); },
         [&](platform::Color x) { block_.SetColor(at, x); });
  }

  const MemoryBlock& Block() const { return block_; }
  // The record's bytes, leaving it empty.
  std::string Take() { return block_.TakeBytes(); }

 private:
  RecordFields(MemoryBlock block, bool reading) : block_(std::move(block)), reading_(reading) {}

  // A const field can only be written; a mutable one is written or read by the direction.
  template <class T, class Get, class Set> void Sync(T& v, Get get, Set set) {
    if constexpr (std::is_const_v<T>) {
      set(v);
    } else if (reading_) {
      v = T(get());
    } else {
      set(v);
    }
  }

  MemoryBlock block_;
  bool reading_ = false;
};
