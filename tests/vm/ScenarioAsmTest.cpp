// The assembler that the interpreter tests rely on must itself write the record format
// exactly; these are the known encodings of the bytecode's writing rules.
#include "support/ScenarioAsm.h"

#include <gtest/gtest.h>

namespace {

using std::string_literals::operator""s;

// The one-byte integer is written for 0 to 127 only, so 128 already takes two bytes, and -1 takes
// four. Text lengths widen the same way: 300 is 2C 01. In base 100, 144 is the digits 1 and 44
// (0x2C), with a leading 01 for positive and 00 for negative.
TEST(ScenarioAsm, WritesTokensInTheirNarrowestForm) {
  struct Case { std::string got, want; };
  const Case cases[] = {
      {asmb::RawInt(0), "\x80\x00"s},
      {asmb::RawInt(127), "\x80\x7F"s},
      {asmb::RawInt(128), "\x81\x80\x00"s},
      {asmb::RawInt(32767), "\x81\xFF\x7F"s},
      {asmb::RawInt(32768), "\x83\x00\x80\x00\x00"s},
      {asmb::RawInt(-1), "\x83\xFF\xFF\xFF\xFF"s},
      {asmb::LocalInt(200), "\x91\xC8\x00"s},
      {asmb::GlobalText(5), "\x9C\x05"s},
      {asmb::System(0x4900), "\x1F\x00\x49"s},
      {asmb::Text(""), "\x88\x00"s},
      {asmb::Text(std::string(300, 'x')).substr(0, 3), "\x89\x2C\x01"s},
      {asmb::Text(std::string(70000, 'x')).substr(0, 5), "\x8B\x70\x11\x01\x00"s},
      {asmb::SignedBaseHundred(-144), "\x00\x00\x00\x00\x01\x2C"s},
      {asmb::SignedBaseHundred(144), "\x01\x00\x00\x00\x01\x2C"s},
      {asmb::BaseHundred(205), "\x00\x00\x00\x02\x05"s},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << testing::PrintToString(c.want);
}

// The operator follows its two operands. The length stays plain, five base-100 digits ending in 5,
// and each payload byte is XORed with 0x05: 80 becomes 85, 07 becomes 02.
TEST(ScenarioAsm, ExpressionOperandIsLengthThenScrambledPayload) {
  // 7 - 3: five payload bytes, scrambled with 5 AND 0xA5 = 0x05.
  const std::string payload = asmb::Int(7) + asmb::Int(3) + asmb::Op('-');
  EXPECT_EQ(payload, "\x80\x07\x80\x03\x2D"s);
  EXPECT_EQ(asmb::Expr(payload), "\x00\x00\x00\x00\x05\x85\x02\x85\x06\x28"s);
}

// The records take 2, 5 and 2 bytes, so the index holds 0, 2 and 7. An anchor names the record
// added after it by its number, here 1, not by its byte offset 2.
TEST(ScenarioAsm, ProgramBuildsIndexAndAnchors) {
  asmb::Program p;
  p.Rec(0x1002).Anchor("main.txt@loop").Rec(0x1010, asmb::RawInt(300)).Rec(0x1F00);
  ScenBank bank;
  p.Into(bank);
  EXPECT_EQ(bank.Dat.Bytes(), "\x02\x10\x10\x10\x81\x2C\x01\x00\x1F"s);
  EXPECT_EQ(bank.Idx.Bytes(), "\x00\x00\x00\x00\x02\x00\x00\x00\x07\x00\x00\x00"s);
  EXPECT_EQ(bank.Anc.at("main.txt@loop"), 1);
}

}  // namespace
