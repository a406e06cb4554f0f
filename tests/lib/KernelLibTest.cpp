/*
 * Checks how buffers are made, joined and copied, and the small conversions between truth values,
 * integers, colours and text. The buffer tests look at the byte order flag as well as the bytes,
 * because it decides how later numeric reads behave. An empty block is recognised by testing
 * false.
 */
#include "lib/KernelLib.h"

#include <gtest/gtest.h>

namespace {

TEST(KernelLib, AllocMakesZeroFilledBuffersAndNoneForNothing) {
  const MemoryBlock little = KernelLib::Alloc(3);
  const MemoryBlock big = KernelLib::AllocPPC(3);
  EXPECT_EQ(little.Bytes(), std::string(3, '\0'));
  EXPECT_TRUE(little.LittleEndian);
  EXPECT_FALSE(big.LittleEndian);
  for (int64_t size : {0, -1}) {
    EXPECT_FALSE(KernelLib::Alloc(size));
    EXPECT_FALSE(KernelLib::AllocPPC(size));
  }
}

TEST(KernelLib, MemAppendAndMemCopyGiveNewLittleEndianBuffers) {
  // Big-endian on purpose: the true flags expected below then show that results do not inherit the
  // order of their source.
  MemoryBlock a = KernelLib::AllocPPC(3);
  a.SetString(0, "abc");
  const MemoryBlock b = MemoryBlock::FromBytes("de");
  const MemoryBlock none;

  const MemoryBlock joined = KernelLib::MemAppend(a, b);
  EXPECT_EQ(joined.Bytes(), "abcde");
  EXPECT_TRUE(joined.LittleEndian);

  const MemoryBlock onlyA = KernelLib::MemAppend(a, none);
  EXPECT_EQ(onlyA.Bytes(), "abc");
  EXPECT_TRUE(onlyA.LittleEndian);
  // Even with nothing to append the result has its own storage, so writing to it cannot change the
  // source.
  EXPECT_NE(onlyA.Data(), a.Data());
  EXPECT_EQ(KernelLib::MemAppend(none, b).Bytes(), "de");
  EXPECT_FALSE(KernelLib::MemAppend(none, none));

  const MemoryBlock copy = KernelLib::MemCopy(a);
  EXPECT_EQ(copy.Bytes(), "abc");
  EXPECT_TRUE(copy.LittleEndian);
  EXPECT_FALSE(KernelLib::MemCopy(none));
}

TEST(KernelLib, TruthConversions) {
  EXPECT_EQ(KernelLib::BtoI(true), 1);
  EXPECT_EQ(KernelLib::BtoI(false), 0);
  EXPECT_TRUE(KernelLib::ItoB(-7));
  EXPECT_FALSE(KernelLib::ItoB(0));
  EXPECT_EQ(KernelLib::BtoS(true), "True");
  EXPECT_EQ(KernelLib::BtoS(false), "False");
}

TEST(KernelLib, LimIntClampsLowFirstThenHigh) {
  struct Case { int32_t v, lo, hi, want; };
  // The first case has its limits crossed: 5 is raised to 10, then lowered to 0. Clamping high
  // first would end at 10.
  for (const Case& c : {Case{5, 10, 0, 0}, Case{-3, 0, 255, 0}, Case{300, 0, 255, 255},
                        Case{7, 0, 255, 7}, Case{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN}}) {
    EXPECT_EQ(KernelLib::LimInt(c.v, c.lo, c.hi), c.want) << c.v << " " << c.lo << " " << c.hi;
  }
}

TEST(KernelLib, ColoursAndTheirTextForm) {
  EXPECT_EQ(KernelLib::ItoC(0xFF8000), (platform::Color{255, 128, 0}));
  EXPECT_EQ(KernelLib::ItoC(-1), (platform::Color{255, 255, 255}));
  // The top byte 0x12 is dropped, so converting back gives 0x345678 and not the number started
  // from.
  EXPECT_EQ(KernelLib::ItoC(0x12345678), (platform::Color{0x34, 0x56, 0x78}));
  EXPECT_EQ(KernelLib::CtoI({0x34, 0x56, 0x78}), 0x345678);
  EXPECT_EQ(KernelLib::CtoS({10, 0, 255}), "0A00FF");
  EXPECT_EQ(KernelLib::CtoS({}), "000000");
}

}  // namespace
