#include "vm/ScenarioDecoder.h"

#include <gtest/gtest.h>
#include <set>

#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"

namespace {

using std::string_literals::operator""s;
using asmb::Expr;
using asmb::Int;
using asmb::Op;
using asmb::System;
using asmb::Text;

class ScenarioDecoderTest : public testsupport::GameFixture {
 protected:
  // Puts one record with this operand at tLine 0 of the main bank.
  ScenBank& Operand(const std::string& operand) {
    asmb::Program p;
    p.Rec(0x1018, operand);
    p.Into(vm.SNA.sMain());
    vm.tLine = 0;
    return vm.SNA.sMain();
  }
  int32_t IntOf(const std::string& payload) { return vm.Dec.Int(Operand(Expr(payload))); }
  std::string StrOf(const std::string& payload) { return vm.Dec.Str(Operand(Expr(payload))); }
};

TEST_F(ScenarioDecoderTest, RawIntegerTags) {
  struct Case { std::string operand; int32_t want; };
  const Case cases[] = {
      {"\x80\xC8"s, 200}, {"\x81\x00\x80"s, -32768}, {"\x81\xFF\x7F"s, 32767},
      {"\x83\xFF\xFF\xFF\xFF"s, -1}, {"\x83\x00\x00\x00\x80"s, -2147483647 - 1},
      {"\x82\x05"s, 0}, {""s, 0}, {Expr(Int(5)), 0},  // an expression's length starts with 0
      {"\x83\x01"s, 1},  // cut short at the end of the bank: missing bytes read as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vm.Dec.RawInt(Operand(c.operand)), c.want) << testing::PrintToString(c.operand);
  }
}

TEST_F(ScenarioDecoderTest, ItemsNameArchiveResources) {
  files.Arc.Path = {"", "bg/room.png", "se/door.wav"};
  EXPECT_EQ(vm.Dec.Itm(Operand(asmb::RawInt(2))), "se/door.wav");
  EXPECT_EQ(vm.Dec.Itm(Operand(asmb::RawInt(0))), "");
  EXPECT_EQ(vm.Dec.Itm(Operand(asmb::RawInt(3))), "");
  EXPECT_EQ(vm.Dec.Itm(Operand(asmb::RawInt(-1))), "");
}

TEST_F(ScenarioDecoderTest, SignedScrollSteps) {
  EXPECT_EQ(vm.Dec.SignedLong(Operand("\x00\x00\x00\x00\x01\x2C"s)), -144);
  EXPECT_EQ(vm.Dec.SignedLong(Operand("\x01\x00\x00\x00\x01\x2C"s)), 144);
  EXPECT_EQ(vm.Dec.SignedLong(Operand(asmb::SignedBaseHundred(-7))), -7);
}

TEST_F(ScenarioDecoderTest, AlignmentWordsFollowThePositionFrame) {
  vm.Dec.PosSet(640, 100);
  const std::pair<uint16_t, int32_t> words[] = {
      {0x1030, 0}, {0x1031, 270}, {0x1032, 540}, {0x1033, 110}, {0x1034, 430}};
  for (const auto& [code, want] : words) EXPECT_EQ(IntOf(System(code)), want) << code;
  EXPECT_EQ(IntOf(System(0x1031) + Int(10) + Op('+')), 280);
  vm.Dec.PosReset();
  for (const auto& [code, want] : words) EXPECT_EQ(IntOf(System(code)), 0) << code;
}

TEST_F(ScenarioDecoderTest, SystemValues) {
  ram.VMAC->Inputed = "入力";
  ram.PLYR->LstName.Value = "山田";
  ram.PLYR->FstName.Value = "花子";
  EXPECT_EQ(IntOf(System(0x10E8)), 11);
  EXPECT_EQ(IntOf(System(0x10F0)), 3);
  EXPECT_EQ(IntOf(System(0x10F1)), 9);
  EXPECT_EQ(IntOf(System(0x10FF)), 1);
  files.IsVKD = true;
  EXPECT_EQ(IntOf(System(0x10FF)), 0);
  EXPECT_GE(IntOf(System(0x10E0)), 2026);
  EXPECT_EQ(StrOf(System(0x10F2)), "3.09");
  EXPECT_EQ(StrOf(System(0x2800)), "入力");
  EXPECT_EQ(StrOf(System(0x4C03)) + StrOf(System(0x4C04)), "山田花子");
  // An integer code in a text expression reads as its digits, as an integer variable does;
  // a text code in an integer one reads 0.
  EXPECT_EQ(StrOf(System(0x10E8)), "11");
  EXPECT_EQ(StrOf(Text("v") + System(0x10F0) + Op('+') + System(0x10F1) + Op('+')), "v39");
  EXPECT_EQ(IntOf(System(0x10F2)), 0);
  EXPECT_EQ(IntOf(System(0x7000)), 0);  // no music is playing
  EXPECT_EQ(StrOf(System(0x70FF)), "");
  audio.Tr[0].Snd = std::make_shared<AudioFile>();
  audio.Tr[0].Snd->IDv1 = "Opening Theme";
  EXPECT_EQ(StrOf(System(0x70FF)), "Opening Theme");
}

TEST_F(ScenarioDecoderTest, RandomValuesStayInTheirRange) {
  ram.VMAC->RndMax = 3;
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(IntOf(System(0x4800)));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3}));
}

TEST_F(ScenarioDecoderTest, VariablesInExpressions) {
  const int32_t n = vm.cV.vIndex("%n", true);
  const int32_t op = vm.cV.vIndex("$op", true);
  const int32_t t = vm.cV.vIndex("$t", true);
  vm.cV.vInt[size_t(n)] = 5;
  vm.cV.vStr[size_t(op)] = "*";
  vm.cV.vStr[size_t(t)] = "12abc";
  EXPECT_EQ(IntOf(asmb::LocalInt(n) + Int(3) + asmb::LocalText(op)), 15);  // "*" acts as "*"
  EXPECT_EQ(IntOf(asmb::LocalText(op)), 0);  // alone it is a value
  EXPECT_EQ(StrOf(asmb::LocalText(op)), "*");
  EXPECT_EQ(IntOf(asmb::LocalText(t)), 12);
  EXPECT_EQ(StrOf(Text("名前") + asmb::LocalInt(n) + Op('+')), "名前5");
  EXPECT_EQ(IntOf(asmb::LocalInt(99)), 0);  // outside the store
}

TEST_F(ScenarioDecoderTest, TokensInBothModes) {
  std::vector<std::string> tokens;
  const MemoryBlock block = MemoryBlock::FromBytes(Int(7) + Text("") + System(0x10F2) + Op('+'));
  vm.Dec.Tokenizer(tokens, block, true);
  EXPECT_EQ(tokens, (std::vector<std::string>{"7", "0", "+"}));
  tokens.clear();
  vm.Dec.Tokenizer(tokens, block, false);
  EXPECT_EQ(tokens, (std::vector<std::string>{"7", "3.09", "+"}));
}

TEST_F(ScenarioDecoderTest, GlobalReadsTakeTheFileAndKeepNewReadFlags) {
  testsupport::TempDir root;
  App::Root = platform::FolderItem(root.Path());
  DeclareGame();
  files.IsVKD = true;
  asmb::Program p;
  for (int i = 0; i < 16; ++i) p.Rec(0x1002);
  p.Into(vm.SNA.sMain());
  const int32_t g = vm.gV.vIndex("%!g", true);
  vm.Ini.Load();
  vm.gV.vInt[size_t(g)] = 5;
  ASSERT_EQ(vm.gV.SaveEncode(vm.Ini.gVar), "");
  vm.Ini.Save();  // the file holds 5 and no read flags
  const std::string five = testsupport::ReadFile(root.Path() / "Vlkr.ini");
  vm.gV.vInt[size_t(g)] = 1;
  ASSERT_EQ(vm.gV.SaveEncode(vm.Ini.gVar), "");
  vm.Ini.Save();
  // Another copy of the game puts its file in place: memory differs from the file.
  root.Write("Vlkr.ini.other", five);
  std::filesystem::rename(root.Path() / "Vlkr.ini.other", root.Path() / "Vlkr.ini");
  vm.Read.SetBit(3);  // read since the last save
  EXPECT_EQ(IntOf(asmb::GlobalInt(g) + Int(1) + Op('+')), 6);
  EXPECT_TRUE(vm.Read.GetBit(3));
}

// A game that reads a global in a loop from a large file (another run wrote it) parses the file
// once; a file put in its place is parsed again and its value taken; the run's own writes are
// not parsed back.
TEST_F(ScenarioDecoderTest, AGlobalReadInALoopParsesTheFileOnlyWhenItChanged) {
  testsupport::TempDir root;
  App::Root = platform::FolderItem(root.Path());
  DeclareGame();
  vm.Ini.Load();  // no file yet
  const int32_t g = vm.gV.vIndex("%!g", true);
  for (int k = 0; k < 3000; ++k) vm.gV.vIndex("%!many" + std::to_string(k), true);
  vm.gV.vInt[size_t(g)] = 7;
  ASSERT_EQ(vm.gV.SaveEncode(vm.Ini.gVar), "");
  vm.Ini.Save();
  const std::string seven = testsupport::ReadFile(root.Path() / "Vlkr.ini");
  ASSERT_GT(seven.size(), 30000u);

  VirtualMachine next;  // the next run of the game
  Globals::CPU = &next;
  next.Ini.Load();
  EXPECT_EQ(next.Ini.Parses(), 1);
  for (int read = 0; read < 20; ++read) {
    EXPECT_EQ(next.Dec.Int(Operand(Expr(asmb::GlobalInt(g)))), 7) << read;
  }
  EXPECT_EQ(next.Ini.Parses(), 1);

  // The run writes the file itself: it holds what the run holds, and is not parsed back.
  next.gV.vInt[size_t(g)] = 8;
  ASSERT_EQ(next.gV.SaveEncode(next.Ini.gVar), "");
  ASSERT_EQ(next.Ini.Save(), "");
  EXPECT_EQ(next.Dec.Int(Operand(Expr(asmb::GlobalInt(g)))), 8);
  EXPECT_EQ(next.Ini.Parses(), 1);

  // Another copy of the game puts its file in place, of the same size.
  root.Write("Vlkr.ini.other", seven);
  std::filesystem::rename(root.Path() / "Vlkr.ini.other", root.Path() / "Vlkr.ini");
  for (int read = 0; read < 20; ++read) {
    EXPECT_EQ(next.Dec.Int(Operand(Expr(asmb::GlobalInt(g)))), 7) << read;
  }
  EXPECT_EQ(next.Ini.Parses(), 2);
  Globals::CPU = &vm;
}

}  // namespace
