#include "compiler/CondLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace condlinetest {

using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;
using driver::Concat;
using driver::OpcodeOf;
using driver::Rec;

class CondLineTest : public driver::DriverFixture {
 protected:
  std::string Cond(std::string_view statement) {
    Gen().xNilGenerated();
    return CondLine(*dev.Cpl).Compile(statement);
  }
  int32_t Local(std::string_view token) { return vm.cV.vIndex(token, false); }
};

TEST_F(CondLineTest, OperatorsGiveTheMachinesComparisonCodes) {
  struct Case {
    std::string statement;
    int32_t code;
    uint16_t test;  // the test record
  };
  const Case cases[] = {
      {"?%n = 3 : x", 0, 0x4100},   {"?%n == 3 : x", 0, 0x4100}, {"?%n >< 3 : x", 0, 0x4100},
      {"?%n ! 3 : x", 11, 0x4100},  {"?%n != 3 : x", 11, 0x4100}, {"?%n <> 3 : x", 11, 0x4100},
      {"?%n > 3 : x", 12, 0x4100},  {"?%n < 3 : x", 13, 0x4100}, {"?%n <= 3 : x", 14, 0x4100},
      {"?%n =< 3 : x", 14, 0x4100}, {"?%n >= 3 : x", 15, 0x4100}, {"?%n => 3 : x", 15, 0x4100},
      // Without a value: a bare variable tests for not 0, "!" for 0.
      {"?%seen : x", 11, 0x4100},   {"?!%seen : x", 0, 0x4100},   {"?%seen! : x", 0, 0x4100},
      {"?%n > : x", 12, 0x4100},    {"?$name = : x", 0, 0x4110},  {"?$name : x", 11, 0x4110},
      // Text variables compare for (in)equality only; the record is written all the same.
      {"?$name > a : x", 12, 0x4110},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Cond(c.statement), "") << c.statement;
    const std::vector<std::string> unit = Unit();
    ASSERT_GE(unit.size(), 5u) << c.statement;
    EXPECT_EQ(unit[0], Rec(0x1010, RawInt(c.code))) << c.statement;
    EXPECT_EQ(OpcodeOf(unit[2]), c.test) << c.statement;
    EXPECT_EQ(unit.back(), Rec(0x4101)) << c.statement;
  }
}

TEST_F(CondLineTest, TheBlockIsTheTestTheActionAndTheEnd) {
  vm.cV.vIndex("%other", true);
  ASSERT_EQ(Cond("?%n = 3 : It is three"), "");
  const std::vector<std::string> block = Unit();
  const int32_t n = Local("%n");
  ASSERT_EQ(n, 1);  // made by the condition, after the variable that existed
  const std::vector<std::string> head = {Rec(0x1010, RawInt(0)), Rec(0x1011, RawInt(n)),
                                         Rec(0x4100, Expr(Int(3)))};
  EXPECT_EQ(block, Concat(Concat(head, Message("It is three")), {Rec(0x4101)}));
}

TEST_F(CondLineTest, ATextConditionComparesWithATextExpression) {
  ASSERT_EQ(Cond("?$who = 太郎 : %seen = 1"), "");
  const std::vector<std::string> block = Unit();
  const std::vector<std::string> head = {Rec(0x1010, RawInt(0)), Rec(0x1011, RawInt(0)),
                                         Rec(0x4110, Expr(Text("太郎")))};
  EXPECT_EQ(block, Concat(Concat(head, Assignment("%seen = 1")), {Rec(0x4101)}));
}

TEST_F(CondLineTest, AnActionThatWritesNothingBecomesOneNoOperation) {
  for (const char* statement : {"?%n = 1", "?%n = 1 :", "?%n = 1 : # just a note"}) {
    ASSERT_EQ(Cond(statement), "") << statement;
    EXPECT_EQ(driver::OpcodesOf(Unit()), (std::vector<uint16_t>{0x1010, 0x1011, 0x4100, 0x1002,
                                                                0x4101}))
        << statement;
  }
}

TEST_F(CondLineTest, ActionsAreCompiledByTheirFirstCharacter) {
  ASSERT_EQ(Cond("?%n >= 3 : *jmp = next.txt"), "");
  std::vector<std::string> block = Unit();
  EXPECT_EQ(block[0], Rec(0x1010, RawInt(15)));
  EXPECT_EQ(OpcodeOf(block[3]), 0x3000);
  EXPECT_EQ(block.size(), 5u);

  // Conditions do not nest: a second "?" is message text.
  ASSERT_EQ(Cond("?%a = 1 : ?%b = 2"), "");
  block = Unit();
  const std::vector<std::string> text = Message("?%b = 2");
  EXPECT_EQ(std::vector<std::string>(block.begin() + 3, block.end() - 1), text);
}

TEST_F(CondLineTest, TheLeftSideIsALocalVariableMadeWhenNew) {
  vm.gV.vIndex("%!g", true);
  ASSERT_EQ(Cond("?%fresh = 0 : x"), "");
  ASSERT_EQ(Cond("?%g = 0 : x"), "");
  EXPECT_EQ(vm.cV.IntKeys(), (std::vector<std::string>{"fresh", "g"}));
  EXPECT_EQ(vm.gV.IntKeys(), std::vector<std::string>{"!g"});
  EXPECT_EQ(Unit()[1], Rec(0x1011, RawInt(1)));
}

TEST_F(CondLineTest, ErrorsNameTheirCause) {
  struct Case {
    std::string statement;
    std::string error;
  };
  const Case cases[] = {
      {"?3 = 1 : x", "左辺は変数のみ使用可能です: 3"},
      {"?n = 1 : x", "左辺は変数のみ使用可能です: n"},
      {"? = 1 : x", "左辺は変数のみ使用可能です: 1"},
      {"?%a(b = 1 : x", "%a(b には変数名に使えない文字が含まれてます"},
      {"?%n = (1 : x", "数式の括弧の数が合いません"},
      {"?%n = 1 : %m = (1", "数式の括弧の数が合いません"},
      // A sigil alone names nothing; a global marker, which a condition cannot test, leaves
      // just the sigil on the left.
      {"?% = 1 : x", "変数名がありません:?% = 1 : x"},
      {"?$ : x", "変数名がありません:?$ : x"},
      {"?%!g = 1 : x", "変数名がありません:?%!g = 1 : x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cond(c.statement), c.error) << c.statement;
}

TEST_F(CondLineTest, TheMachineRunsTheActionOnlyWhenTheTestHolds) {
  ASSERT_EQ(Statement("%n = 5"), "");
  ASSERT_EQ(Statement("?%n > 3 : %big = 1"), "");
  ASSERT_EQ(Statement("?%n < 3 : %small = 1"), "");
  ASSERT_EQ(Statement("?%n : %nonzero = 1"), "");
  ASSERT_EQ(Statement("?!%n : %zero = 1"), "");
  vm.tLine = 0;
  vm.Main();
  EXPECT_EQ(errors, std::vector<std::string>{"テキストファイルの終端に達しました(VM:Main)"});
  const auto value = [&](std::string_view token) { return vm.cV.vInt[size_t(Local(token))]; };
  EXPECT_EQ(value("%big"), 1);
  EXPECT_EQ(value("%small"), 0);
  EXPECT_EQ(value("%nonzero"), 1);
  EXPECT_EQ(value("%zero"), 0);
}

// Conditions run in a game folder of their own, so that the global assignments write the
// preference file there.
class CondLineRunTest : public driver::GameFolderFixture {
 protected:
  int32_t Int(std::string_view token) { return vm.cV.vInt.at(size_t(vm.cV.vIndex(token, false))); }
};

// Number and text variables, local and global, through the line level and the machine. A
// condition compares a local variable only: a global one is first copied into a local one,
// and a "!" in the value is a comparison character, not a global marker.
TEST_F(CondLineRunTest, LocalAndGlobalVariablesTestedThroughTheMachine) {
  const char* const setup[] = {"%n = 5", "%zero = 0", "$s = abc", "%!g = 5", "$!t = abc",
                               "%gl = %!g", "$tl = $!t"};
  for (const char* statement : setup) ASSERT_EQ(Statement(statement), "") << statement;
  struct Case {
    std::string statement;
    std::string flag;
    int32_t ran;
  };
  const Case cases[] = {
      {"?%n = 5 : %local = 1", "%local", 1},
      {"?%n ! 5 : %localNot = 1", "%localNot", 0},
      {"?$s = abc : %text = 1", "%text", 1},
      {"?$s != abc : %textNot = 1", "%textNot", 0},
      {"?%gl >= 5 : %globalCopy = 1", "%globalCopy", 1},
      {"?%gl > 5 : %globalCopyNot = 1", "%globalCopyNot", 0},
      {"?$tl = abc : %globalText = 1", "%globalText", 1},
      // Compares with the local %g, still 0, not with the global's 5.
      {"?%zero = %!g : %markerInValue = 1", "%markerInValue", 1},
  };
  for (const Case& c : cases) ASSERT_EQ(Statement(c.statement), "") << c.statement;
  vm.tLine = 0;
  vm.Main();
  EXPECT_EQ(errors, std::vector<std::string>{"テキストファイルの終端に達しました(VM:Main)"});
  for (const Case& c : cases) EXPECT_EQ(Int(c.flag), c.ran) << c.statement;
  EXPECT_EQ(Int("%gl"), 5);
  EXPECT_EQ(vm.gV.vStr.at(size_t(vm.gV.vIndex("$!t", false))), "abc");
}

}  // namespace condlinetest
}  // namespace
