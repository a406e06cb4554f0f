#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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

  template <class T> void Boolean(size_t at, T& v) {
    if constexpr (std::is_const_v<T>) {
      block_.SetBoolean(at, v);
    } else if (reading_) {
      v = block_.BooleanValue(at);
    } else {
      block_.SetBoolean(at, v);
    }
  }
  template <class T> void UInt8(size_t at, T& v) { Number<uint8_t>(at, v); }
  template <class T> void UInt16(size_t at, T& v) { Number<uint16_t>(at, v); }
  template <class T> void Int16(size_t at, T& v) { Number<int16_t>(at, v); }
  template <class T> void Color(size_t at, T& v) {
    if constexpr (std::is_const_v<T>) {
      block_.SetColor(at, v);
    } else if (reading_) {
      v = block_.ColorValue(at);
    } else {
      block_.SetColor(at, v);
    }
  }

  const MemoryBlock& Block() const { return block_; }
  // The record's bytes, leaving it empty.
  std::string Take() { return block_.TakeBytes(); }

 private:
  RecordFields(MemoryBlock block, bool reading) : block_(std::move(block)), reading_(reading) {}

  template <class Stored, class T> void Number(size_t at, T& v) {
    if constexpr (std::is_const_v<T>) {
      Put<Stored>(at, int64_t(v));
    } else if (reading_) {
      v = T(Get<Stored>(at));
    } else {
      Put<Stored>(at, int64_t(v));
    }
  }
  template <class Stored> void Put(size_t at, int64_t v) {
    if constexpr (sizeof(Stored) == 1) {
      block_.SetUInt8(at, uint8_t(v));
    } else {
      block_.SetUInt16(at, uint16_t(v));
    }
  }
  template <class Stored> int64_t Get(size_t at) const {
    if constexpr (sizeof(Stored) == 1) {
      return block_.UInt8Value(at);
    } else if constexpr (std::is_signed_v<Stored>) {
      return block_.Int16Value(at);
    } else {
      return block_.UInt16Value(at);
    }
  }

  MemoryBlock block_;
  bool reading_ = false;
};
