/*
 * Checks how records are collected into a unit: Block appends opcode and operand to sDat and the
 * start offset of the record to sTbl. The operand travels through TypeCode, which a term call
 * fills while the arguments of Block are evaluated; its return value reaches Block as the error
 * text, empty for success. A finished unit can be taken out, cleared and put behind other records.
 * The encoding tests cover the base-100 numbers, the scrambled wrapper and the legacy records.
 */
#include "codegen/CplCmd.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lib/KernelLib.h"
#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdtest {

using std::string_literals::operator""s;
using testsupport::Offsets;

// Builds an index block like sTbl, one 32-bit offset per record. SetUInt32 takes a byte position,
// hence i * 4.
MemoryBlock Table(const std::vector<uint32_t>& offsets) {
  MemoryBlock t = KernelLib::Alloc(int64_t(offsets.size() * 4));
  for (size_t i = 0; i < offsets.size(); ++i) t.SetUInt32(i * 4, offsets[i]);
  return t;
}

// The last argument of Block starts a new unit when true and appends when false. Opcodes are
// stored low byte first, so 0x3900 becomes 00 39 and fills four bytes with its operand 80 05.
TEST(CplCmdBlockTest, NewUnitRestartsAndLaterRecordsAppend) {
  CplCmd gen;
  ASSERT_EQ(gen.Block(0x3900, gen.tRawInt(5), true), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x00\x39\x80\x05"s);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0}));

  // tNil empties TypeCode, so this record is the opcode alone; without the call the operand 80 05
  // would be written again.
  ASSERT_EQ(gen.Block(0x3801, gen.tNil(""), false), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x00\x39\x80\x05\x01\x38"s);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0, 4}));

  // A third record lies behind both: 4 + 2.
  ASSERT_EQ(gen.Block(0x1010, gen.tRawInt(200), false), "");
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0, 4, 6}));
  EXPECT_EQ(gen.sDat.Bytes().substr(6), "\x10\x10\x81\xC8\x00"s);

  // A new record drops all of them.
  ASSERT_EQ(gen.Block(0x3801, gen.tNil(""), true), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x01\x38"s);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0}));
}

// Opcode 0 itself is not written. A filled TypeCode goes out as it is, and an empty one is
// replaced by the no-op, so the index entry still points at a record.
TEST(CplCmdBlockTest, OpcodeZeroWritesTheOperandAloneOrTheNoOp) {
  CplCmd gen;
  gen.TypeCode = "\x80\x07"s;
  ASSERT_EQ(gen.Block(0, "", true), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x80\x07"s);

  gen.TypeCode.clear();
  ASSERT_EQ(gen.Block(0, "", false), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x80\x07\x02\x10"s);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(uint16_t(Opcodes::kNop), 0x1002);
}

// The new-unit flag has no effect together with an error: the old unit survives, as a reset ahead
// of the error check would lose records already compiled.
TEST(CplCmdBlockTest, AnErrorWritesNothingAndKeepsEverything) {
  CplCmd gen;
  ASSERT_EQ(gen.Block(0x3900, gen.tRawInt(5), true), "");
  gen.TypeCode = "\x80\x09"s;
  EXPECT_EQ(gen.Block(0x3901, "この命令は属性を取れません", false), "この命令は属性を取れません");
  EXPECT_EQ(gen.Block(0x3901, "x", true), "x");
  EXPECT_EQ(gen.sDat.Bytes(), "\x00\x39\x80\x05"s);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0}));
  EXPECT_EQ(gen.TypeCode, "\x80\x09"s);
}

// Block does not consume TypeCode: both records carry 80 01 although it was set once. A caller
// that wants no operand has to clear it, as tNil does.
TEST(CplCmdBlockTest, BlockKeepsTypeCodeForTheNextRecord) {
  CplCmd gen;
  gen.TypeCode = "\x80\x01"s;
  ASSERT_EQ(gen.Block(0x1010, "", true), "");
  ASSERT_EQ(gen.Block(0x1011, "", false), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x10\x10\x80\x01\x11\x10\x80\x01"s);
}

TEST(CplCmdBlockTest, AnEmptyUnitIsStartedByAnAppendedRecord) {
  CplCmd gen;
  ASSERT_EQ(gen.Block(0x1002, gen.tNil(""), false), "");
  EXPECT_EQ(gen.sDat.Bytes(), "\x02\x10"s);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0}));
}

TEST(CplCmdUnitTest, NotGeneratedFollowsTheUnit) {
  CplCmd gen;
  EXPECT_TRUE(gen.xNotGenerated());
  ASSERT_EQ(gen.Block(0x1002, gen.tNil(""), true), "");
  EXPECT_FALSE(gen.xNotGenerated());
  EXPECT_EQ(gen.xGetdat().Bytes(), "\x02\x10"s);
  EXPECT_EQ(Offsets(gen.xGetIdx()), (std::vector<uint32_t>{0}));
  gen.xNilGenerated();
  EXPECT_TRUE(gen.xNotGenerated());
  EXPECT_EQ(gen.xGetIdx().Size(), 0u);
  // A failing Block on an empty unit leaves it empty.
  EXPECT_EQ(gen.Block(0x1002, "e", true), "e");
  EXPECT_TRUE(gen.xNotGenerated());
}

// The amount is added to the stored offsets, so calls add up: 0 and 4 become 100 and 104, then
// 70100 and 70104. The last pair would not fit into 16 bits.
TEST(CplCmdUnitTest, DatasizeRaisesEveryOffset) {
  CplCmd gen;
  gen.xAddDatasizeToIdx(100);  // no unit: nothing to raise
  EXPECT_EQ(gen.sTbl.Size(), 0u);
  ASSERT_EQ(gen.Block(0x1010, gen.tRawInt(1), true), "");
  ASSERT_EQ(gen.Block(0x1011, gen.tRawInt(2), false), "");
  gen.xAddDatasizeToIdx(100);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{100, 104}));
  gen.xAddDatasizeToIdx(70000);
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{70100, 70104}));
}

// The taken index counts from its own start, so its entries are raised by the six bytes already
// there: 0 and 2 become 6 and 8.
TEST(CplCmdUnitTest, AddToGeneratedPutsATakenUnitBehind) {
  CplCmd gen;
  ASSERT_EQ(gen.Block(0x1010, gen.tRawInt(1), true), "");
  ASSERT_EQ(gen.Block(0x4100, gen.tNil(""), false), "");  // 6 bytes so far
  const MemoryBlock dat = MemoryBlock::FromBytes("\x02\x10\x01\x38"s);
  gen.xAddToGenerated(dat, Table({0, 2}));
  EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0, 4, 6, 8}));
  EXPECT_EQ(gen.sDat.Bytes(), "\x10\x10\x80\x01\x00\x41\x02\x10\x01\x38"s);
}

TEST(CplCmdUnitTest, ConditionPatternRebuildsTheUnitAroundTheAction) {
  // The compile job's condition line: the action is compiled, taken, and put behind the
  // condition records; the result must be the bank an assembler writes for it.
  CplCmd gen;
  ASSERT_EQ(gen.Block(0x3801, gen.tNil(""), true), "");
  // Data and index have to be fetched before xNilGenerated empties the unit.
  const MemoryBlock dat = gen.xGetdat();
  const MemoryBlock idx = gen.xGetIdx();
  gen.xNilGenerated();
  // The two loads take four bytes each. The test takes nine: two of opcode, five of length and two
  // of payload. The action therefore lands at offset 17 and the end record at 19.
  ASSERT_EQ(gen.Block(Opcodes::kLoadA, gen.tRawInt(0), true), "");
  ASSERT_EQ(gen.Block(Opcodes::kLoadB, gen.tRawInt(3), false), "");
  ASSERT_EQ(gen.Block(Opcodes::kIfInt, gen.tInt("7"), false), "");
  gen.xAddToGenerated(dat, idx);
  ASSERT_EQ(gen.Block(Opcodes::kEndIf, gen.tNil(""), false), "");

  asmb::Program p;
  p.Rec(0x1010, asmb::RawInt(0))
      .Rec(0x1011, asmb::RawInt(3))
      .Rec(0x4100, asmb::Expr(asmb::Int(7)))
      .Rec(0x3801)
      .Rec(0x4101);
  ScenBank want;
  p.Into(want);
  EXPECT_EQ(gen.sDat.Bytes(), want.Dat.Bytes());
  EXPECT_EQ(gen.sTbl.Bytes(), want.Idx.Bytes());
}

// Five base-100 digits, highest first, hold ten decimal digits, which is enough for INT_MAX.
TEST(CplCmdEncodingTest, BaseHundredDigits) {
  struct Case { int32_t n; std::string bytes; };
  const Case cases[] = {
      {0, "\x00\x00\x00\x00\x00"s},
      {99, "\x00\x00\x00\x00\x63"s},
      {100, "\x00\x00\x00\x01\x00"s},
      {98765, "\x00\x00\x09\x57\x41"s},  // pairs 00 00 09 87 65
      {INT_MAX, "\x15\x2F\x30\x24\x2F"s},  // pairs 21 47 48 36 47
  };
  for (const Case& c : cases) EXPECT_EQ(CplCmd::xOldInt(c.n), c.bytes) << c.n;
}

// The length prefix stays unscrambled, because the key is derived from it. A second XOR with the
// same key restores the payload.
TEST(CplCmdEncodingTest, WrapPrefixesTheLengthAndScramblesThePayload) {
  CplCmd gen;
  gen.TypeCode.clear();
  gen.xWrap();
  EXPECT_EQ(gen.TypeCode, "\x00\x00\x00\x00\x00"s);

  // Five bytes: every byte XORed with 5 AND A5 = 05.
  gen.TypeCode = "\x80\x01\x80\x02\x2B"s;
  gen.xWrap();
  EXPECT_EQ(gen.TypeCode, "\x00\x00\x00\x00\x05\x85\x04\x85\x07\x2E"s);
  EXPECT_EQ(CplCmd::xOldStr("\x80\x01\x80\x02\x2B"s), gen.TypeCode);

  // 300 bytes: the length is 00 00 00 03 00 and the key 300 AND A5 = 24.
  const std::string payload(300, 'A');
  const std::string wrapped = CplCmd::xOldStr(payload);
  EXPECT_EQ(wrapped.substr(0, 5), "\x00\x00\x00\x03\x00"s);
  EXPECT_EQ(wrapped.substr(5), std::string(300, char('A' ^ 0x24)));
}

// The operand is a sign byte, 0 for negative values and 1 otherwise, then the magnitude: 12345
// gives 01 and 00 00 01 17 2D, the digits 1, 23 and 45. With the opcode that makes eight bytes,
// which puts the second record at 8.
TEST(CplCmdEncodingTest, LegacyRecordsCarrySignAndMagnitude) {
  struct Case { int32_t value; std::string record; };
  const Case cases[] = {
      {-3, "\x28\x83\x00\x00\x00\x00\x00\x03"s},
      {0, "\x28\x83\x01\x00\x00\x00\x00\x00"s},
      {12345, "\x28\x83\x01\x00\x00\x01\x17\x2D"s},
  };
  for (const Case& c : cases) {
    CplCmd gen;
    gen.TypeCode = "\x80\x05"s;  // not used by the legacy records
    const std::string operand =
        std::string(1, c.value < 0 ? '\0' : '\1') + CplCmd::xOldInt(c.value < 0 ? -c.value : c.value);
    EXPECT_EQ(operand, asmb::SignedBaseHundred(c.value));
    gen.xOldGenerator(0x8328, operand, true);
    EXPECT_EQ(gen.sDat.Bytes(), c.record) << c.value;
    gen.xOldGenerator(0x8329, operand, false);
    EXPECT_EQ(Offsets(gen.sTbl), (std::vector<uint32_t>{0, 8}));
  }
}

TEST(CplCmdEncodingTest, ExtensionsAreEmptyUntilGiven) {
  CplCmd gen;
  EXPECT_EQ(gen.Exts().Img, "");
  FileExtention ext;
  ext.Img = ".png";
  gen.Ext = &ext;
  EXPECT_EQ(gen.Exts().Img, ".png");
}

}  // namespace cplcmdtest
}  // namespace
