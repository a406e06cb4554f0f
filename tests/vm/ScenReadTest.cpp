/*
 * Checks the read flags, one bit per instruction, from creation to storage. CreateBlock sizes a
 * zeroed block from the bank's index, after which SetBit, GetBit and Change work on it by
 * instruction number. GetXor gives the stored form, scrambled by id and title, and SetBlock needs
 * the same two to restore it. Merge joins the flags of two blocks.
 */
#include "vm/ScenRead.h"

#include <gtest/gtest.h>

#include <string>

#include "vm/ScenBank.h"

namespace {

using std::string_literals::operator""s;

// An index alone is enough, since the block's size follows from the index's byte count and no
// record is read.
ScenBank BankOf(size_t instructions) {
  ScenBank bank;
  bank.Idx = MemoryBlock(instructions * 4);
  return bank;
}

ScenRead BlockFor(size_t instructions) {
  ScenRead read;
  read.CreateBlock(BankOf(instructions));
  return read;
}

// With four index bytes per instruction, 15 instructions give 60 / 8 + 1 = 8 bytes, the division
// rounding down. That is more than one bit each needs, and the added byte leaves room for a flag
// even at one instruction.
TEST(ScenReadBlock, HasIndexBytesOverEightPlusOneZeroBytes) {
  struct Case { size_t instructions, bytes; };
  for (const Case& c : {Case{100, 51}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{15, 8}}) {
    const ScenRead read = BlockFor(c.instructions);
    EXPECT_EQ(read.Data.Bytes(), std::string(c.bytes, '\0')) << c.instructions;
  }
}

// Instruction 99 falls in byte 99 / 8 = 12 at bit 99 % 8 = 3 from the top, so its mask is 0x80 >>
// 3 = 0x10. Comparing the whole block shows that no other bit changed.
TEST(ScenReadBits, FirstInstructionOfEachByteIsTheHighBit) {
  struct Case { int32_t i; size_t byte; uint8_t mask; };
  const Case cases[] = {{0, 0, 0x80}, {7, 0, 0x01}, {8, 1, 0x80}, {9, 1, 0x40}, {99, 12, 0x10}};
  for (const Case& c : cases) {
    ScenRead read = BlockFor(100);
    read.SetBit(c.i);
    std::string expected(51, '\0');
    expected[c.byte] = char(c.mask);
    EXPECT_EQ(read.Data.Bytes(), expected) << c.i;
    EXPECT_TRUE(read.GetBit(c.i)) << c.i;
    EXPECT_FALSE(read.GetBit(c.i + 1)) << c.i;
  }
}

// IsRead holds the flag as it was before the latest Change set it, so it is false after the first
// visit although GetBit already says true.
TEST(ScenReadBits, ChangeRemembersWhetherTheInstructionWasReadBefore) {
  ScenRead read = BlockFor(100);
  read.Change(9);
  EXPECT_FALSE(read.IsRead);
  EXPECT_TRUE(read.GetBit(9));
  read.Change(9);
  EXPECT_TRUE(read.IsRead);
  read.Change(10);
  EXPECT_FALSE(read.IsRead);
}

TEST(ScenReadBits, WithoutABlockOrOutsideItNothingIsSetOrRead) {
  ScenRead none;
  for (int32_t i : {0, 5, 1000}) {
    none.SetBit(i);
    EXPECT_FALSE(none.GetBit(i)) << i;
    none.Change(i);
    EXPECT_FALSE(none.IsRead) << i;
  }
  EXPECT_FALSE(none.Data);

  // A block of 2 bytes made for a smaller bank holds the flags of instructions 0 to 15 only.
  ScenRead small = BlockFor(2);
  // 16 is the first number past the two bytes. Negative numbers need their own check: -1 / 8 is 0
  // in C++, which would pass as the first byte.
  for (int32_t i : {16, 17, 1000, 2147483647, -1, -8, -2147483647 - 1}) {
    small.SetBit(i);
    EXPECT_FALSE(small.GetBit(i)) << i;
  }
  EXPECT_EQ(small.Data.Bytes(), "\x00\x00"s);
}

TEST(ScenReadScramble, KnownBytesOfAZeroBlock) {
  // md5("VLK-0001Title") begins 6a 38 2c c6 8a 16 0e 29 = k[0..7].
  // p = 0:   ((k[0]=106 + 0) * (0 + 7)) % 8 = 742 % 8 = 6   -> k[6] = 0x0E
  // p = 1:   ((k[1]=56 + 0) * (1 + 7)) % 8 = 448 % 8 = 0    -> k[0] = 0x6A
  // p = 2:   ((k[2]=44 + 0) * (2 + 7)) % 8 = 396 % 8 = 4    -> k[4] = 0x8A
  // p = 256: ((k[0]=106 + 1) * (0 + 7)) % 8 = 749 % 8 = 5   -> k[5] = 0x16
  // p = 300: ((k[4]=138 + 1) * (44 + 7)) % 8 = 7089 % 8 = 1 -> k[1] = 0x38
  ScenRead read;
  // Zero bytes XORed with the key come out as the key itself. The size of 301 reaches positions
  // past 255, where p / 256 starts to add to the key byte.
  read.Data = MemoryBlock(301);
  const std::string stored = read.GetXor("VLK-0001", "Title");
  ASSERT_EQ(stored.size(), 301u);
  struct Case { size_t p; uint8_t byte; };
  for (const Case& c : {Case{0, 0x0E}, Case{1, 0x6A}, Case{2, 0x8A}, Case{256, 0x16},
                        Case{300, 0x38}}) {
    EXPECT_EQ(uint8_t(stored[c.p]), c.byte) << c.p;
  }
}

TEST(ScenReadScramble, ZeroBlocksDependOnlyOnIdTitleAndSize) {
  const std::string a = BlockFor(100).GetXor("id", "Title");
  EXPECT_EQ(BlockFor(101).GetXor("id", "Title"), a);  // the same 51 bytes
  EXPECT_NE(BlockFor(100).GetXor("id", "Other"), a);
  EXPECT_NE(BlockFor(100).GetXor("id2", "Title"), a);
  // The key byte of a position does not depend on the size: a longer block extends it.
  EXPECT_EQ(BlockFor(1000).GetXor("id", "Title").substr(0, a.size()), a);
}

TEST(ScenReadScramble, StoredFormRestoresTheSameFlags) {
  // Makes 600 * 4 / 8 + 1 = 301 bytes, so the flags set up to 2394 (7 * 342) lie well past
  // instruction 600 but still inside the block.
  ScenRead read = BlockFor(600);
  for (int32_t i = 0; i < 2400; i += 7) read.SetBit(i);
  const std::string flags(read.Data.Bytes());
  const std::string stored = read.GetXor("VLK-0001", "題名");
  EXPECT_EQ(read.Data.Bytes(), flags);  // GetXor leaves the block alone
  EXPECT_NE(stored, flags);

  ScenRead loaded;
  loaded.SetBlock(stored, "VLK-0001", "題名");
  EXPECT_EQ(loaded.Data.Bytes(), flags);
  EXPECT_TRUE(loaded.GetBit(2394));
  EXPECT_FALSE(loaded.GetBit(2395));

  loaded.SetBlock("", "VLK-0001", "題名");
  EXPECT_FALSE(loaded.Data);
}

TEST(ScenReadMerge, KeepsTheFlagsOfBothBlocks) {
  ScenRead mine = BlockFor(4);     // 3 bytes: instructions 0 to 23
  ScenRead stored = BlockFor(20);  // 11 bytes
  for (int32_t i : {0, 9}) mine.SetBit(i);
  for (int32_t i : {9, 20, 80}) stored.SetBit(i);

  ScenRead grown = mine;
  grown.Merge(stored);
  // The shorter block grows to 11 bytes. Flag 9, set in both, stays set; 20 becomes 0x08 in byte 2
  // and 80 becomes 0x80 in byte 10.
  EXPECT_EQ(grown.Data.Bytes(), "\x80\x40\x08\x00\x00\x00\x00\x00\x00\x00\x80"s);

  ScenRead kept = stored;
  kept.Merge(mine);
  EXPECT_EQ(kept.Data.Bytes(), grown.Data.Bytes());

  ScenRead none;
  none.Merge(mine);
  EXPECT_EQ(none.Data.Bytes(), mine.Data.Bytes());
  // Merging an absent block changes nothing, and the three bytes left also show that growing the
  // copy above did not touch mine.
  mine.Merge(ScenRead());
  EXPECT_EQ(mine.Data.Bytes(), "\x80\x40\x00"s);
}

}  // namespace
