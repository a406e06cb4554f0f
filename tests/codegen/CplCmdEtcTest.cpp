#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "codegen/CplCmd.h"
#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {

using std::string_literals::operator""s;
using asmb::Expr;
using asmb::Int;
using asmb::LocalInt;
using asmb::LocalText;
using asmb::Op;
using asmb::RawInt;
using asmb::Text;
using testsupport::UnitIs;

const std::string kNoAttribute = "この命令は属性を取れません";
const std::string kBadWord = "文法エラー";
const std::string kParens = "数式の括弧の数が合いません";
const std::string kNotInteger = "整数系属性に文字を含んだ項は使えません: ";

using Records = std::initializer_list<std::pair<uint16_t, std::string>>;

asmb::Program Unit(Records records) {
  asmb::Program p;
  for (const auto& [op, operand] : records) p.Rec(op, operand);
  return p;
}

// Left in the unit before every line: a command that appends its first record instead of
// restarting the unit keeps it, and a line that writes nothing leaves it alone.
const asmb::Program kStale = Unit({{0x1002, RawInt(99)}});

// The records of "dialog": prompt into S, length into A, the 20 ms wait, the dialog.
asmb::Program Dialog(std::string_view prompt, int32_t length, std::string_view answer) {
  return Unit({{0x1028, Expr(Text(prompt))},
               {0x1010, RawInt(length)},
               {0x2100, Expr(Int(2))},
               {0x2800, Expr(Text(answer))}});
}

class CplCmdEtcTest : public testsupport::CodegenFixture {
 protected:
  // The command interpreter sends these words here as they are, without alias or class.
  std::string Compile(std::string_view line) {
    const LexerCmd& lx = cg.Lex(line);
    cg.gen.Block(0x1002, cg.gen.tRawInt(99), true);
    return cg.gen.mEtc(lx, line);
  }
};

TEST_F(CplCmdEtcTest, CommandRecords) {
  struct Case {
    std::string line;
    asmb::Program want;
  };
  const Case cases[] = {
      {"end", Unit({{0x1001, ""}})},
      {"end.now", Unit({{0x1001, ""}})},  // a member is not looked at
      {"end=", Unit({{0x1001, ""}})},     // an empty attribute is no attribute
      {"rem", Unit({{0x1002, ""}})},
      {"dialogfileend", Unit({{0x11FF, ""}})},
      {"rnd=100", Unit({{0x4800, Expr(Int(100))}})},
      {"rnd", Unit({{0x4800, Expr(Int(0))}})},
      {"rnd=%max+1", Unit({{0x4800, Expr(LocalInt(0) + Int(1) + Op('+'))}})},
      {"rnd.x=6,7", Unit({{0x4800, Expr(Int(6))}})},
      {"timerreset", Unit({{0x4900, ""}})},
      {"savelocal=slot1", Unit({{0x1880, Expr(Text("slot1"))}})},
      {"loadlocal=slot1", Unit({{0x1881, Expr(Text("slot1"))}})},
      {"loadlocal=slot+$n", Unit({{0x1881, Expr(Text("slot") + LocalText(0) + Op('+'))}})},
      {"voicesync=on", Unit({{0x8318, Expr(Int(1))}})},
      {"lipsync=off", Unit({{0x8318, Expr(Int(0))}})},
      {"LipSync=1", Unit({{0x8318, Expr(Int(1))}})},
      {"layercombine", Unit({{0x9840, ""}})},
      {"layercombine=,x", Unit({{0x9840, ""}})},  // only the first attribute is tested
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compile(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
  }
}

TEST_F(CplCmdEtcTest, Dialog) {
  struct Case {
    std::string line;
    asmb::Program want;
  };
  const Case cases[] = {
      {"dialog=お名前は？,8,太郎", Dialog("お名前は？", 8, "太郎")},
      {"dialog=Prompt", Dialog("Prompt", 0, "")},
      {"dialog=p,12.7,d", Dialog("p", 12, "d")},   // the fraction is dropped
      {"dialog=p,abc,d", Dialog("p", 0, "d")},     // no number: 0
      {"dialog=p,200", Dialog("p", 200, "")},      // 81 C8 00
      {"dialog=p,40000", Dialog("p", 40000, "")},  // 83 40 9C 00 00
      {"dialog=p,-3", Dialog("p", -3, "")},
      {"dialog", Dialog("", 0, "")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compile(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
  }
  // The raw lengths by hand, so that the assembler's width rule is checked too.
  ASSERT_EQ(Compile("dialog=p,200"), "");
  EXPECT_EQ(cg.Records().substr(2 + Expr(Text("p")).size(), 5), "\x10\x10\x81\xC8\x00"s);
  ASSERT_EQ(Compile("dialog=p,40000"), "");
  EXPECT_EQ(cg.Records().substr(2 + Expr(Text("p")).size(), 7), "\x10\x10\x83\x40\x9C\x00\x00"s);
}

TEST_F(CplCmdEtcTest, Errors) {
  struct Case {
    std::string line;
    std::string error;
    asmb::Program unit = kStale;  // what the unit holds afterwards
  };
  const Case cases[] = {
      {"end=1", kNoAttribute},
      {"rem=x", kNoAttribute},
      {"rem=a,b", kNoAttribute},
      {"dialogfileend=1", kNoAttribute},
      {"timerreset=0", kNoAttribute},
      {"layercombine=x", kNoAttribute},
      {"rnd=abc", kNotInteger + "abc"},
      {"rnd=(1", kParens},
      {"savelocal=(a", kParens},
      {"loadlocal=a)", kParens},
      {"voicesync=maybe", kNotInteger + "maybe"},
      {"dialog=(a,1,b", kParens},
      // The records before the failing default text stand in the unit the job discards.
      {"dialog=a,1,(b", kParens,
       Unit({{0x1028, Expr(Text("a"))}, {0x1010, RawInt(1)}, {0x2100, Expr(Int(2))}})},
      {"endd", kBadWord + "endd"},
      {"foo.bar=1,2", kBadWord + "foo.bar=1,2"},
      {"setting.txt", kBadWord + "setting.txt"},
      {"Remark=x", kBadWord + "Remark=x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compile(c.line), c.error) << c.line;
    EXPECT_TRUE(UnitIs(cg, c.unit)) << c.line;
  }
}

}  // namespace
