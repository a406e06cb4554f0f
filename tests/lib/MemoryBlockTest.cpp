/*
 * Pins down how a MemoryBlock stores and reads numbers, truth values, colours and strings at byte
 * offsets. Blocks come from KernelLib in either byte order, are written through the setters, and
 * are then compared as raw bytes or read back. Numbers follow the LittleEndian switch at the
 * moment of access, while colours keep one layout whatever it says. Accesses that do not fit are
 * refused whole.
 */
#include "lib/MemoryBlock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/KernelLib.h"

namespace {

std::string Bytes(const MemoryBlock& b) { return std::string(b.Bytes()); }

TEST(MemoryBlock, ByteOrderFollowsTheSwitch) {
  MemoryBlock little = KernelLib::Alloc(4);
  MemoryBlock big = KernelLib::AllocPPC(4);
  little.SetInt32(0, 1);
  big.SetInt32(0, 1);
  // The explicit length is needed because the constructor would otherwise stop at the first zero
  // byte.
  EXPECT_EQ(Bytes(little), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(Bytes(big), std::string("\x00\x00\x00\x01", 4));

  MemoryBlock b = KernelLib::Alloc(8);
  b.SetInt16(0, -2);
  b.SetUInt16(2, 0xBEEF);
  b.SetInt32(4, -123456789);
  EXPECT_EQ(b.Int16Value(0), -2);
  EXPECT_EQ(b.UInt16Value(2), 0xBEEF);
  EXPECT_EQ(b.UInt8Value(2), 0xEF);
  EXPECT_EQ(b.Int32Value(4), -123456789);
  // Flipping the switch moves no bytes: 0xBEEF was stored as EF BE, which now reads as 0xEFBE.
  b.LittleEndian = false;
  EXPECT_EQ(b.UInt16Value(2), 0xEFBE);
}

TEST(MemoryBlock, RoundTripsWideValues) {
  MemoryBlock b = KernelLib::AllocPPC(16);
  b.SetInt64(0, -5000000000LL);
  b.SetDouble(8, 3.25);
  EXPECT_EQ(b.Int64Value(0), -5000000000LL);
  EXPECT_EQ(b.DoubleValue(8), 3.25);
  EXPECT_EQ(b.UInt8Value(0), 0xFF);  // big-endian: the sign byte first
}

TEST(MemoryBlock, ReadsAndWritesOutsideTheBufferAreHarmless) {
  MemoryBlock b = KernelLib::Alloc(4);
  b.SetString(0, "\x11\x22\x33\x44");
  // Bytes 1 to 4 are wanted but the last is 3, so the result is 0 and not a partial value.
  EXPECT_EQ(b.Int32Value(1), 0);
  EXPECT_EQ(b.Int64Value(0), 0);
  EXPECT_EQ(b.UInt8Value(4), 0);
  EXPECT_EQ(b.UInt8Value(size_t(-1)), 0);
  // The offset plus four wraps round to 2, so a bounds check that merely adds the two would let
  // this through.
  EXPECT_EQ(b.Int32Value(size_t(-2)), 0);
  EXPECT_EQ(b.StringValue(2, 3), "");
  EXPECT_EQ(b.StringValue(size_t(-1), 2), "");
  EXPECT_EQ(b.StringValue(2, 2), "\x33\x44");
  EXPECT_EQ(b.StringValue(4, 0), "");

  // Two bytes of this number and one of the string below would fit, yet neither write leaves a
  // part behind.
  b.SetInt32(2, -1);
  b.SetString(3, "ab");
  b.SetUInt8(size_t(-1), 9);
  EXPECT_EQ(Bytes(b), "\x11\x22\x33\x44");

  const MemoryBlock none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Int32Value(0), 0);
  EXPECT_FALSE(none.BooleanValue(0));
}

TEST(MemoryBlock, TruthIsOneByteAndAnyNonZeroReadsTrue) {
  MemoryBlock b = KernelLib::Alloc(3);
  b.SetBoolean(0, true);
  b.SetBoolean(1, false);
  b.SetUInt8(2, 0x80);
  EXPECT_EQ(Bytes(b), std::string("\x01\x00\x80", 3));
  EXPECT_TRUE(b.BooleanValue(0));
  EXPECT_FALSE(b.BooleanValue(1));
  EXPECT_TRUE(b.BooleanValue(2));
}

TEST(MemoryBlock, ColourIsBlueGreenRedZeroInEveryByteOrder) {
  for (MemoryBlock b : {KernelLib::Alloc(5), KernelLib::AllocPPC(5)}) {
    // A guard byte just behind the colour, to show that SetColor writes exactly four bytes.
    b.SetUInt8(4, 0x77);
    b.SetColor(0, {0x12, 0x34, 0x56});
    EXPECT_EQ(b.StringValue(0, 5), std::string("\x56\x34\x12\x00\x77", 5));
    b.SetUInt8(3, 0xFF);  // the fourth byte is not part of the colour
    EXPECT_EQ(b.ColorValue(0), (platform::Color{0x12, 0x34, 0x56}));
    EXPECT_EQ(b.ColorValue(2), platform::Color{});  // past the end: black
  }
  // The bytes 00 80 FF 00 read as a little-endian number give 0x00FF8000, the same value ItoC
  // took.
  MemoryBlock little = KernelLib::Alloc(4);
  little.SetColor(0, KernelLib::ItoC(0xFF8000));
  EXPECT_EQ(little.Int32Value(0), 0xFF8000);
}

TEST(MemoryBlock, ResizeKeepsBytesAndZeroFills) {
  MemoryBlock b = MemoryBlock::FromBytes("ab");
  b.Resize(4);
  EXPECT_EQ(Bytes(b), std::string("ab\0\0", 4));
  b.Resize(1);
  EXPECT_EQ(Bytes(b), "a");
  // Taking the bytes empties the block, so it tests false afterwards.
  EXPECT_EQ(b.TakeBytes(), "a");
  EXPECT_FALSE(b);
}

}  // namespace
