/*
 * Checks how the term encoders turn attribute text into operand bytes. A call returns an empty
 * string or an error message and leaves its bytes in TypeCode, so the tests look at both.
 * Expression terms take variable slots from the stores behind the sink, and item terms take
 * numbers from the archive list. The cases of one loop share that state, so item and slot numbers
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "codegen/CplCmd.h"
#include "files/ArcVkd.h"
#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdtermstest {

using std::string_literals::operator""s;
using asmb::Expr;
using testsupport::kBadFileName;
using testsupport::kParens;

class CplCmdTermTest : public testing::Test {
 protected:
  void SetUp() override {
    gen.Variants = &sink;
    gen.Arc = &arc;
  }
  // Members are constructed in declaration order, so both stores exist when the sink is built from
  // them. gen comes last and is destroyed before the objects it points to.
  Var local, global;
  VarStoreSink sink{local, global};
  ArcVkd arc;
  CplCmd gen;
};

// The lead byte gives the width: 80 for one byte up to 127, 81 for two up to 32767, 83 for four
// beyond that and for negative numbers, low byte first. So 128 becomes 81 80 00 and 32768 becomes
// 83 00 80 00 00.
TEST_F(CplCmdTermTest, RawIntegersAtTheirBoundaries) {
  struct Case { int32_t n; std::string bytes; };
  const Case cases[] = {
      {0, "\x80\x00"s}, {127, "\x80\x7F"s}, {128, "\x81\x80\x00"s}, {32767, "\x81\xFF\x7F"s},
      {32768, "\x83\x00\x80\x00\x00"s}, {-1, "\x83\xFF\xFF\xFF\xFF"s},
      {INT_MIN, "\x83\x00\x00\x00\x80"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen.tRawInt(c.n), "");
    EXPECT_EQ(gen.TypeCode, c.bytes) << c.n;
  }
}

TEST_F(CplCmdTermTest, EmptyExpressionsAreZeroOrTheEmptyText) {
  for (auto term : {&CplCmd::tBol, &CplCmd::tCol, &CplCmd::tPos}) {
    gen.TypeCode = "junk";
    EXPECT_EQ((gen.*term)(""), "");
    EXPECT_EQ(gen.TypeCode, "\x00\x00\x00\x00\x02\x80\x00"s);  // 2 bytes: key 2 AND A5 = 0
  }
  EXPECT_EQ(gen.tInt(""), "");
  EXPECT_EQ(gen.TypeCode, Expr(asmb::Int(0)));
  EXPECT_EQ(gen.tStr(""), "");
  EXPECT_EQ(gen.TypeCode, Expr(asmb::Text("")));
}

// Operands come out before their operator, so 1+2 is stored as 1, 2, +. The minus of -5 joins the
// literal, while one in front of another operand is written as 0 minus it: 2*-*system.os gives 2,
// 0, the system value, -, *. The colour white is FFFFFF, above 32767, and so takes the four-byte
// form.
TEST_F(CplCmdTermTest, ExpressionTermsWrapTheEncodedStream) {
  struct Case { std::string (CplCmd::*term)(std::string_view); std::string expr; std::string payload; };
  const Case cases[] = {
      {&CplCmd::tInt, "1+2", asmb::Int(1) + asmb::Int(2) + asmb::Op('+')},
      {&CplCmd::tInt, " 1 + 2 ", asmb::Int(1) + asmb::Int(2) + asmb::Op('+')},
      {&CplCmd::tInt, "-5", "\x83\xFB\xFF\xFF\xFF"s},
      {&CplCmd::tBol, "on", asmb::Int(1)},
      {&CplCmd::tCol, "white", "\x83\xFF\xFF\xFF\x00"s},
      {&CplCmd::tCol, "#00ff00", asmb::Int(0xFF00)},
      {&CplCmd::tPos, "center", asmb::System(0x1031)},
      {&CplCmd::tPos, "c+10", asmb::System(0x1031) + asmb::Int(10) + asmb::Op('+')},
      {&CplCmd::tStr, "Hi+$s", asmb::Text("Hi") + asmb::LocalText(0) + asmb::Op('+')},
      {&CplCmd::tStr, "a-b", asmb::Text("a-b")},
      {&CplCmd::tStr, "x + *system.os", asmb::Text("x") + asmb::System(0x10E8) + asmb::Op('+')},
      {&CplCmd::tInt, "2*-*system.os",
       asmb::Int(2) + asmb::Int(0) + asmb::System(0x10E8) + asmb::Op('-') + asmb::Op('*')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((gen.*c.term)(c.expr), "") << c.expr;
    EXPECT_EQ(gen.TypeCode, Expr(c.payload)) << c.expr;
  }
  EXPECT_EQ(gen.tInt(-5), "");
  EXPECT_EQ(gen.TypeCode, Expr("\x83\xFB\xFF\xFF\xFF"s));
  EXPECT_EQ(gen.tInt(300), "");
  EXPECT_EQ(gen.TypeCode, Expr(asmb::Int(300)));
}

// An expression error clears TypeCode, unlike the item and anchor terms, which leave the old
// operand in place. Messages other than the parenthesis one name the term or operator at fault.
TEST_F(CplCmdTermTest, ExpressionErrorsLeaveTypeCodeEmpty) {
  struct Case { std::string (CplCmd::*term)(std::string_view); std::string expr; std::string error; };
  const Case cases[] = {
      {&CplCmd::tInt, "(1+2", kParens},
      {&CplCmd::tPos, "1+2)", kParens},
      {&CplCmd::tStr, "(a", kParens},
      {&CplCmd::tInt, "center", "整数系属性に文字を含んだ項は使えません: center"},
      {&CplCmd::tBol, "maybe", "整数系属性に文字を含んだ項は使えません: maybe"},
      {&CplCmd::tCol, "#GG0000", "整数系属性に文字を含んだ項は使えません: #GG0000"},
      {&CplCmd::tPos, "&middle", "この命令は項として使えません: &middle"},
      {&CplCmd::tStr, "*nosuch", "この命令は項として使えません: *nosuch"},
      // Texts are only joined: a text times anything had no value.
      {&CplCmd::tStr, "x*2", "文字列の式に使える演算子は + だけです: *"},
      // The variable store refuses the name; it is not encoded as a slot of -1.
      {&CplCmd::tStr, "$a-b", "$a-b には変数名に使えない文字が含まれてます"},
      {&CplCmd::tStr, "x+$!a/b", "$!a/b には変数名に使えない文字が含まれてます"},
  };
  for (const Case& c : cases) {
    gen.TypeCode = "junk";
    EXPECT_EQ((gen.*c.term)(c.expr), c.error) << c.expr;
    EXPECT_EQ(gen.TypeCode, "") << c.expr;
  }
  EXPECT_TRUE(local.StrKeys().empty());
  EXPECT_TRUE(global.StrKeys().empty());
}

TEST_F(CplCmdTermTest, WithoutARegistryVariablesAreRefused) {
  gen.Variants = nullptr;
  EXPECT_EQ(gen.tInt("%a+1"), std::string(kNoVariantSink));
  EXPECT_EQ(gen.tInt("1+2"), "");  // expressions without variables need none
}

// TypeCode is cleared on both paths, so a record without an attribute cannot pick up the operand
// of the one before.
TEST_F(CplCmdTermTest, NilRefusesAnAttribute) {
  gen.TypeCode = "junk";
  EXPECT_EQ(gen.tNil(""), "");
  EXPECT_EQ(gen.TypeCode, "");
  gen.TypeCode = "junk";
  EXPECT_EQ(gen.tNil("5"), "この命令は属性を取れません");
  EXPECT_EQ(gen.TypeCode, "");
}

// An item operand is the bare integer, without the length prefix of an expression. Number 0 stands
// for the empty name, so new paths start at 1.
TEST_F(CplCmdTermTest, ItemsAreNumberedInTheArchiveList) {
  EXPECT_EQ(gen.tItm("", ".png"), "");
  EXPECT_EQ(gen.TypeCode, "\x80\x00"s);
  EXPECT_EQ(arc.Path.size(), 1u);  // the empty name registers nothing

  struct Case { std::string name; std::string ext; std::string path; int32_t item; };
  // The cases run on one list and must stay in this order. The extension is appended even to a
  // name that already has one, unless a leading colon, itself dropped, asks for the name as
  // written.
  const Case cases[] = {
      {"bg/room.png", ".png", "bg/room.png.png", 1},
      {":bg/room.png", ".png", "bg/room.png", 2},
      {"bg/room", ".png", "bg/room.png", 2},  // the same path, the same number
      {":a", "", "a", 3},
      {"f:#FF0000", "", "f:#FF0000", 4},  // a colour fill keeps its colon
      {"ＢＧ/部屋@1", ".jpg", "ＢＧ/部屋@1.jpg", 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen.tItm(c.name, c.ext), "") << c.name;
    EXPECT_EQ(gen.TypeCode, asmb::RawInt(c.item)) << c.name;
    EXPECT_EQ(arc.Name(c.item), c.path) << c.name;
  }
  EXPECT_EQ(arc.Path.size(), 6u);
}

// A refused name adds no path to the list. A leading colon excuses only itself, so :a:b still
// fails on the second one.
TEST_F(CplCmdTermTest, RefusedItemNamesKeepTheOperand) {
  for (const char* name : {"a:b", ":a:b", "a,b", "a\\b", "x|y", "f;g"}) {
    gen.TypeCode = "\x80\x09"s;
    EXPECT_EQ(gen.tItm(name, ""), kBadFileName) << name;
    EXPECT_EQ(gen.TypeCode, "\x80\x09"s) << name;
  }
  EXPECT_EQ(gen.tItm("ok", "?"), kBadFileName);  // the extension is part of the path
  EXPECT_EQ(arc.Path.size(), 1u);
  gen.Arc = nullptr;
  EXPECT_EQ(gen.tItm("ok", ".png"), "クラス初期化失敗(CplCmd.Arc)");
}

// The target is split at @ and the extension goes behind the file part, so a@b@c becomes a.txt@b
// and the third part is dropped. An empty file part gets no extension, which keeps @top as it is.
TEST_F(CplCmdTermTest, AnchorsGetTheScenarioExtension) {
  struct Case { std::string target; std::string payload; };
  const Case cases[] = {
      {"chapter2@top", asmb::Text("chapter2.txt@top")},
      {"chapter2", asmb::Text("chapter2.txt")},
      {"@top", asmb::Text("@top")},
      {"a@b@c", asmb::Text("a.txt@b")},
      {"a@", asmb::Text("a.txt@")},
      {"dir/s@x", asmb::Text("dir/s.txt@x")},
      {":story.scn@end", asmb::Text("story.scn@end")},
      // One literal: operators, brackets and sigils stay part of the name.
      {"a+b@c", asmb::Text("a+b.txt@c")},
      {"ch(1)@x(2)", asmb::Text("ch(1).txt@x(2)")},
      {"$target", asmb::Text("$target.txt")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen.tAnc(c.target, ".txt"), "") << c.target;
    EXPECT_EQ(gen.TypeCode, Expr(c.payload)) << c.target;
  }
  EXPECT_TRUE(local.StrKeys().empty());  // no variable made of a name
}

TEST_F(CplCmdTermTest, AnchorErrors) {
  gen.TypeCode = "\x80\x09"s;
  EXPECT_EQ(gen.tAnc("", ".txt"), "アンカー名が空です");
  EXPECT_EQ(gen.tAnc("a,b", ".txt"), kBadFileName);
  EXPECT_EQ(gen.tAnc("a:b@c", ".txt"), kBadFileName);
  EXPECT_EQ(gen.TypeCode, "\x80\x09"s);
}

// A colon in front is accepted, since it marks a name that takes no extension, but a:b is refused.
// The full-width colon is a different character and passes.
TEST(CplCmdPosixTest, RefusedCharacters) {
  struct Case { std::string path; bool ok; };
  const Case cases[] = {
      {"", true}, {":a/b", true}, {"a/b@c.txt", true}, {"::", true}, {"ＡＢ：Ｃ", true},
      {"a:b", false}, {"a,b", false}, {"a;b", false}, {"a*b", false}, {"a?b", false},
      {"a\"b", false}, {"a<b", false}, {"a>b", false}, {"a|b", false}, {"a\\b", false},
      {":a,b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CplCmd::IsPosix(c.path), c.ok) << c.path;
}

}  // namespace cplcmdtermstest
}  // namespace
