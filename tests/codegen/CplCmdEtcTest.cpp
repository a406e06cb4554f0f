#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdetctest {

using std::string_literals::operator""s;
using namespace asmb;
using namespace testsupport;

const std::string kBadWord = "文法エラー";

// The records of "dialog": prompt into S, length into A, the 20 ms wait, the dialog.
Unit Dialog(std::string_view prompt, int32_t length, std::string_view answer) {
  return Unit({{0x1028, Expr(Text(prompt))},
               {0x1010, RawInt(length)},
               {0x2100, Expr(Int(2))},
               {0x2800, Expr(Text(answer))}});
}

// The command interpreter sends these words of no class to the plain command words.
class CplCmdEtcTest : public CodegenFixture {};

TEST_F(CplCmdEtcTest, CommandRecords) {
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
  ExpectUnits(cases);
}

TEST_F(CplCmdEtcTest, Dialog) {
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
  ExpectUnits(cases);
  // The raw lengths by hand, so that the assembler's width rule is checked too.
  ASSERT_EQ(Run("dialog=p,200"), "");
  EXPECT_EQ(cg.Records().substr(2 + Expr(Text("p")).size(), 5), "\x10\x10\x81\xC8\x00"s);
  ASSERT_EQ(Run("dialog=p,40000"), "");
  EXPECT_EQ(cg.Records().substr(2 + Expr(Text("p")).size(), 7), "\x10\x10\x83\x40\x9C\x00\x00"s);
}

TEST_F(CplCmdEtcTest, Errors) {
  const ErrorCase cases[] = {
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
  ExpectErrors(cases);
}

}  // namespace cplcmdetctest
}  // namespace
