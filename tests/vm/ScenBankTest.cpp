#include "vm/ScenBank.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using std::string_literals::operator""s;

// A bank whose index points at the given records, laid back to back in Dat.
ScenBank MakeBank(const std::vector<std::string>& records) {
  std::string dat;
  MemoryBlock idx(records.size() * 4);
  for (size_t i = 0; i < records.size(); ++i) {
    idx.SetInt32(i * 4, int32_t(dat.size()));
    dat += records[i];
  }
  ScenBank bank;
  bank.Dat = MemoryBlock::FromBytes(dat);
  bank.Idx = std::move(idx);
  return bank;
}

// Record 0: opcode, then 205 in base 100 at offset 2. Record 1: opcode, then "abc" scrambled
// with key 3 AND 0xA5 = 1 at offset 2, then 99 in base 100 at offset 5.
const std::vector<std::string> kRecords = {
    "\x01\x10" "\x00\x00\x00\x02\x05"s,
    "\x02\x10" "`cb" "\x00\x00\x00\x00\x63"s,
};

TEST(ScenBankIndex, GivesRecordOffsetsAndZeroOutsideTheIndex) {
  const ScenBank bank = MakeBank(kRecords);
  EXPECT_EQ(bank.Count(), 2);
  struct Case { int32_t i, offset; };
  for (const Case& c : {Case{0, 0}, Case{1, 7}, Case{2, 0}, Case{-1, 0}, Case{2147483647, 0}}) {
    EXPECT_EQ(bank.GetDatPtr(c.i), c.offset) << c.i;
  }
  // A trailing partial word is no instruction.
  ScenBank partial;
  partial.Idx = MemoryBlock::FromBytes("\x05\x00\x00\x00\x09\x00"s);
  EXPECT_EQ(partial.Count(), 1);
  EXPECT_EQ(partial.GetDatPtr(0), 5);
  EXPECT_EQ(partial.GetDatPtr(1), 0);
}

TEST(ScenBankOperands, ReadKnownNumbersTextsAndBytes) {
  const ScenBank bank = MakeBank(kRecords);
  EXPECT_EQ(bank.Long(0, 2), 205);
  EXPECT_EQ(bank.Long(1, 5), 99);
  EXPECT_EQ(bank.Strg(1, 2, 3), "abc");
  EXPECT_EQ(bank.Strg(1, 2, 0), "");
  EXPECT_EQ(bank.Byte(0, 0), 0x01);
  EXPECT_EQ(bank.Byte(1, 1), 0x10);
  // An offset may reach back into the previous record, as long as it stays inside Dat.
  EXPECT_EQ(bank.Byte(1, -1), 0x05);
}

TEST(ScenBankDigest, FollowsTheOpcodesNotTheOperands) {
  const ScenBank bank = MakeBank(kRecords);
  const uint16_t whole = bank.OpDigest(0, 2);
  // The same opcodes with other operands give the same digest.
  EXPECT_EQ(MakeBank({"\x01\x10" "\x00\x00\x00\x09\x09"s, "\x02\x10" "xyz" "\x00\x00\x00\x00\x01"s})
                .OpDigest(0, 2),
            whole);
  // Another opcode, an instruction more or fewer, or the two swapped, give another.
  EXPECT_NE(MakeBank({kRecords[0], "\x03\x10"s}).OpDigest(0, 2), whole);
  EXPECT_NE(MakeBank({kRecords[0], kRecords[0], kRecords[1]}).OpDigest(0, 3), whole);
  EXPECT_NE(bank.OpDigest(0, 1), whole);
  EXPECT_NE(MakeBank({kRecords[1], kRecords[0]}).OpDigest(0, 2), whole);
  // A range counted from a later first instruction covers only its own part.
  EXPECT_EQ(MakeBank({kRecords[1], kRecords[0], kRecords[1]}).OpDigest(1, 3), whole);
  for (const auto& [first, end] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{-1, 2}}) {
    EXPECT_EQ(bank.OpDigest(first, end), 0) << first << " " << end;
  }
}

TEST(ScenBankOperands, ReadsOutsideDatGiveZeroOrEmpty) {
  const ScenBank bank = MakeBank(kRecords);
  struct Case { const char* name; int32_t i, off, len; };
  const Case cases[] = {
      {"straddles the end", 1, 6, 5},
      {"starts at the end", 1, 10, 1},
      {"before the start", 0, -1, 1},
      {"most negative offset", 1, -2147483647 - 1, 1},
      {"largest offset", 1, 2147483647, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bank.Long(c.i, c.off), 0) << c.name;
    EXPECT_EQ(bank.Strg(c.i, c.off, c.len), "") << c.name;
  }
  for (int32_t off : {10, 2147483647, -8, -2147483647 - 1}) {
    EXPECT_EQ(bank.Byte(1, off), 0) << off;
  }
  EXPECT_EQ(bank.Strg(1, 2, -1), "");
  EXPECT_EQ(bank.Strg(1, 2, 2147483647), "");
}

TEST(ScenBankOperands, DamagedIndexNeverReadsPastDat) {
  ScenBank bank = MakeBank(kRecords);
  // Offsets before Dat, far beyond it and exactly at its end (17 bytes).
  bank.Idx = MemoryBlock::FromBytes("\xFF\xFF\xFF\xFF" "\x00\x00\x00\x7F" "\x11\x00\x00\x00"s);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bank.Long(i, 0), 0) << i;
    EXPECT_EQ(bank.Strg(i, 0, 1), "") << i;
    EXPECT_EQ(bank.Byte(i, 0), 0) << i;
  }
  // Offset -1 plus 1 lands on the first byte of Dat.
  EXPECT_EQ(bank.Byte(0, 1), 0x01);
}

TEST(ScenBankClear, DropsEverything) {
  ScenBank bank = MakeBank(kRecords);
  bank.AncBlock = "block";
  bank.Posix = "a.txt";
  bank.Anc["a.txt@"] = 0;
  bank.Clear();
  EXPECT_FALSE(bank.Dat);
  EXPECT_FALSE(bank.Idx);
  EXPECT_EQ(bank.Count(), 0);
  EXPECT_EQ(bank.AncBlock, "");
  EXPECT_EQ(bank.Posix, "");
  EXPECT_TRUE(bank.Anc.empty());
}

}  // namespace
