/*
 * Checks how a screen coordinate compiles into two records: a mode record 0x1010 chosen by the
 * text's first byte, then the coordinate under the caller's opcode. Each test calls EntryPos on
 * the fixture's generator and compares sDat and sTbl with bytes built by the test assembler or
 * spelled out by hand. The last argument true starts a new unit, false extends the one already
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "codegen/CplCmd.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdpostest {

using asmb::Expr;
using std::string_literals::operator""s;

class CplCmdPosTest : public testing::Test {
 protected:
  void SetUp() override { gen.Variants = &sink; }
  // The unit as an assembler writes the mode record and the coordinate record.
  static ScenBank Want(int32_t mode, uint16_t op, const std::string& payload) {
    asmb::Program p;
    p.Rec(0x1010, asmb::RawInt(mode)).Rec(op, Expr(payload));
    ScenBank bank;
    p.Into(bank);
    return bank;
  }
  // The sink refers to both stores, so they are declared before it and destroyed after it.
  Var local, global;
  VarStoreSink sink{local, global};
  CplCmd gen;
};

TEST_F(CplCmdPosTest, SignSelectsTheMode) {
  struct Case { std::string coordinate; int32_t mode; std::string payload; };
  const Case cases[] = {
      {"+10", 1, asmb::Int(10)},
      {"-5", 2, asmb::Int(5)},
      {"&c", 0, asmb::System(0x1031)},
      {"&c+10", 0, asmb::System(0x1031) + asmb::Int(10) + asmb::Op('+')},
      {"100", 0, asmb::Int(100)},
      {"+ 20", 1, asmb::Int(20)},
      {"-20", 2, asmb::Int(20)},
      {"+", 1, asmb::Int(0)},
      {"", 0, asmb::Int(0)},
      {"- center", 2, asmb::System(0x1031)},
      {"+%x*2", 1, asmb::LocalInt(0) + asmb::Int(2) + asmb::Op('*')},
      {"0-20", 0, asmb::Int(0) + asmb::Int(20) + asmb::Op('-')},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(gen.EntryPos(Opcodes::kLayerLeft, c.coordinate, true), "") << c.coordinate;
    const ScenBank want = Want(c.mode, Opcodes::kLayerLeft, c.payload);
    EXPECT_EQ(gen.sDat.Bytes(), want.Dat.Bytes()) << c.coordinate;
    EXPECT_EQ(gen.sTbl.Bytes(), want.Idx.Bytes()) << c.coordinate;
  }
}

// A leading blank hides the sign: the mode stays 0 (80 00), and the next record opens with 18 39,
// which is 0x3918 low byte first.
TEST_F(CplCmdPosTest, OnlyTheFirstByteIsASign) {
  ASSERT_EQ(gen.EntryPos(Opcodes::kButtonLeft, " +10", true), "");
  EXPECT_EQ(gen.sDat.Bytes().substr(0, 4), "\x10\x10\x80\x00"s);
  EXPECT_EQ(gen.sDat.Bytes().substr(4, 2), "\x18\x39"s);
}

TEST_F(CplCmdPosTest, XAndYFollowEachOtherInOneUnit) {
  ASSERT_EQ(gen.EntryPos(Opcodes::kButtonLeft, "+10", true), "");
  ASSERT_EQ(gen.EntryPos(Opcodes::kButtonTop, "right", false), "");
  asmb::Program p;
  p.Rec(0x1010, asmb::RawInt(1))
      .Rec(0x3918, Expr(asmb::Int(10)))
      .Rec(0x1010, asmb::RawInt(0))
      .Rec(0x3919, Expr(asmb::System(0x1032)));
  ScenBank want;
  p.Into(want);
  EXPECT_EQ(gen.sDat.Bytes(), want.Dat.Bytes());
  EXPECT_EQ(gen.sTbl.Bytes(), want.Idx.Bytes());
}

// "+(1" has already written mode 1 when the parenthesis fails, so one record of 4 bytes and one
// 4-byte index entry remain. The next call drops them and leaves mode 0 for "up".
TEST_F(CplCmdPosTest, AnErrorStopsAfterTheModeRecord) {
  ASSERT_EQ(gen.EntryPos(Opcodes::kLayerLeft, "+(1", true), "数式の括弧の数が合いません");
  EXPECT_EQ(gen.sDat.Bytes(), "\x10\x10\x80\x01"s);
  EXPECT_EQ(gen.sTbl.Size(), 4u);
  ASSERT_EQ(gen.EntryPos(Opcodes::kLayerTop, "up", true), "整数系属性に文字を含んだ項は使えません: up");
  EXPECT_EQ(gen.sDat.Bytes(), "\x10\x10\x80\x00"s);
}

}  // namespace cplcmdpostest
}  // namespace
