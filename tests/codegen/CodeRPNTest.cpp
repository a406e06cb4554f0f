/*
 * Turns lists of postfix tokens into the machine's operand bytes and checks them in three ways:
 * against literal bytes, against the bytes the asmb helpers build, and by letting the machine's
 * own reader evaluate them. GenMain leaves its bytes in Code and returns an error text, empty on
 * success. Variables are encoded as indexes obtained from a sink, so the evaluating tests must
 * give the sink the same stores the machine reads. Those tests start one step earlier, from infix
 * expressions that CplCmd compiles.
 */
#include "codegen/CodeRPN.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "codegen/CplCmd.h"
#include "codegen/VariableNames.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace coderpntest {

using std::string_literals::operator""s;
using Kind = CodeRPN::Kind;
using Tokens = std::vector<std::string>;

// A registry that gives preset indexes and remembers what it was asked.
class FixedSink : public VariantSink {
 public:
  std::map<std::string, int32_t> index;
  std::vector<std::pair<bool, std::string>> calls;
  // Logs the request and clears the error, so this sink refuses no name. A token without a preset
  // index gets 0, because operator[] inserts a zero entry.
  int32_t Append(bool global, std::string_view token, bool /*create*/,
                 std::string& error) override {
    calls.emplace_back(global, std::string(token));
    error.clear();
    return index[std::string(token)];
  }
};

TEST(CodeRPNTest, TaggedIntegersTakeTheNarrowestWidth) {
  struct Case { int32_t tag; int32_t value; std::string bytes; };
  // The tag carries the width: tag+0 is followed by one byte for 0 to 127, tag+1 by two bytes up
  // to 32767, and tag+3 by four bytes for the rest, low byte first. Negative values take four
  // bytes however small they are. For example 70000 is 0x00011170, so tag 0x9C becomes 0x9F,
  // followed by 70 11 01 00.
  const Case cases[] = {
      {0x80, 0, "\x80\x00"s},
      {0x80, 127, "\x80\x7F"s},
      {0x80, 128, "\x81\x80\x00"s},
      {0x80, 32767, "\x81\xFF\x7F"s},
      {0x80, 32768, "\x83\x00\x80\x00\x00"s},
      {0x80, -1, "\x83\xFF\xFF\xFF\xFF"s},
      {0x80, -5, "\x83\xFB\xFF\xFF\xFF"s},
      {0x80, INT_MIN, "\x83\x00\x00\x00\x80"s},
      {0x80, INT_MAX, "\x83\xFF\xFF\xFF\x7F"s},
      {0x94, 200, "\x95\xC8\x00"s},
      {0x9C, 70000, "\x9F\x70\x11\x01\x00"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeRPN::BlockInt(c.tag, c.value), c.bytes) << c.tag << " " << c.value;
    EXPECT_EQ(CodeRPN::BlockInt(c.tag, c.value), asmb::Tagged(uint8_t(c.tag), c.value));
  }
}

TEST(CodeRPNTest, TaggedTextsTakeTheNarrowestLength) {
  EXPECT_EQ(CodeRPN::BlockStr(0x88, ""), "\x88\x00"s);
  // The literal is split because a, b and c are hex digits: joined to \x03 they would be read as
  // part of the escape.
  EXPECT_EQ(CodeRPN::BlockStr(0x88, "abc"), "\x88\x03" "abc"s);
  struct Case { size_t n; std::string head; };
  // Lengths are unsigned, so one byte reaches 255 where an integer stops at 127. 256 moves to
  // tag+1 with the length 00 01, and 65536 to tag+3 with four length bytes.
  const Case cases[] = {
      {255, "\x88\xFF"s},
      {256, "\x89\x00\x01"s},
      {65535, "\x89\xFF\xFF"s},
      {65536, "\x8B\x00\x00\x01\x00"s},
  };
  for (const Case& c : cases) {
    const std::string text(c.n, 'x');
    const std::string got = CodeRPN::BlockStr(0x88, text);
    EXPECT_EQ(got.substr(0, c.head.size()), c.head) << c.n;
    EXPECT_EQ(got.size(), c.head.size() + c.n);
    EXPECT_EQ(got, asmb::Text(text)) << c.n;
  }
}

class CodeRPNGenTest : public testing::Test {
 protected:
  // EXPECT does not stop the test, so after an unexpected error this returns the bytes written up
  // to the failing token.
  std::string Encode(const Tokens& tokens, Kind kind) {
    const std::string error = rpn.GenMain(tokens, kind, &sink);
    EXPECT_EQ(error, "") << testing::PrintToString(tokens);
    return rpn.Code;
  }
  std::string Fail(const Tokens& tokens, Kind kind) { return rpn.GenMain(tokens, kind, &sink); }

  // Members are initialised in the order they are declared, so the stores must stay above the sink
  // built from them.
  Var local, global;
  VarStoreSink sink{local, global};
  CodeRPN rpn;
};

TEST_F(CodeRPNGenTest, DocumentedStreams) {
  // Integer and text variables are numbered apart, each from 0: %a and $x both get 0, and $name
  // gets 2. The expected bytes below rely on these indexes.
  ASSERT_EQ(local.vIndex("%a", true), 0);
  ASSERT_EQ(local.vIndex("$x", true), 0);
  ASSERT_EQ(local.vIndex("$y", true), 1);
  ASSERT_EQ(local.vIndex("$name", true), 2);
  struct Case { Tokens tokens; Kind kind; std::string bytes; };
  // System values are 0x1F and a two-byte code, low byte first: &timer is 1F 00 49 for 0x4900. "#"
  // starts a hex number, so #ff is 255, too large for one byte, and gives 81 FF 00. The same word
  // depends on the kind: "center" is a system value in a position, while "abc" is a constant in a
  // text.
  const Case cases[] = {
      {{"%a", "2", "3", "*", "+"}, Kind::Int, "\x90\x00\x80\x02\x80\x03\x2A\x2B"s},
      {{"#FF0000"}, Kind::Int, "\x83\x00\x00\xFF\x00"s},
      {{"&timer", "10", "/"}, Kind::Int, "\x1F\x00\x49\x80\x0A\x2F"s},
      {{"Hello", "$name", "+"}, Kind::Str, "\x88\x05Hello\x98\x02\x2B"s},
      {{"center"}, Kind::Pos, "\x1F\x31\x10"s},
      {{"-5"}, Kind::Int, "\x83\xFB\xFF\xFF\xFF"s},
      {{"%a", "3", "%"}, Kind::Int, "\x90\x00\x80\x03\x25"s},  // a lone "%" is modulo
      {{"abc"}, Kind::Str, "\x88\x03" "abc"s},
      {{"#"}, Kind::Int, "\x80\x00"s},
      {{"#ff"}, Kind::Int, "\x81\xFF\x00"s},
      {{"#FF"}, Kind::Pos, "\x81\xFF\x00"s},
      {{"ON"}, Kind::Int, "\x80\x01"s},
      {{"On"}, Kind::Int, "\x80\x01"s},
      {{"on"}, Kind::Pos, "\x80\x01"s},
      {{"red"}, Kind::Int, "\x83\x00\x00\xFF\x00"s},
      {{"+"}, Kind::Str, "+"s},  // one operator character is an operator in every kind
      {{"1", "2", "\\", "3", "^", "4", "-"}, Kind::Int, "\x80\x01\x80\x02\x5C\x80\x03\x5E\x80\x04\x2D"s},
      {{"*system.os"}, Kind::Str, "\x1F\xE8\x10"s},
      {{"&RC", "bc", "+"}, Kind::Pos, "\x1F\x34\x10\x1F\x34\x10\x2B"s},
      {{"007"}, Kind::Int, "\x80\x07"s},
      {{"99999999999"}, Kind::Int, "\x83\xFF\xFF\xFF\x7F"s},  // clamped to the 32-bit range
      {{"#FFFFFFFFFF"}, Kind::Int, "\x83\xFF\xFF\xFF\x7F"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encode(c.tokens, c.kind), c.bytes) << testing::PrintToString(c.tokens);
  }
}

TEST_F(CodeRPNGenTest, StreamsMatchTheAssembler) {
  FixedSink fixed;
  // Preset indexes reach both sides of the width limits, 127 and 128 or 32768 and above, without
  // registering thousands of variables.
  fixed.index = {{"%a", 0}, {"%b", 127}, {"%!c", 128}, {"$d", 40000}, {"$!e", 5}, {"$!f", 32768}};
  const std::string text255(255, 'q'), text256(256, 'q');
  struct Case { Tokens tokens; Kind kind; std::string want; };
  // In the row with 10 and -%!c the machine computes 10 - (0 - c): with c = 3 the inner minus
  // leaves -3 and the outer one gives 13.
  const Case cases[] = {
      {{"%a", "%b", "+", "%!c", "*"}, Kind::Int,
       asmb::LocalInt(0) + asmb::LocalInt(127) + asmb::Op('+') + asmb::GlobalInt(128) +
           asmb::Op('*')},
      {{"$d", "$!e", "+", "$!f", "+"}, Kind::Str,
       asmb::LocalText(40000) + asmb::GlobalText(5) + asmb::Op('+') + asmb::GlobalText(32768) +
           asmb::Op('+')},
      {{"0", "127", "128", "32767", "32768", "-1", "2147483647"}, Kind::Int,
       asmb::Int(0) + asmb::Int(127) + asmb::Int(128) + asmb::Int(32767) + asmb::Int(32768) +
           asmb::Int(-1) + asmb::Int(INT_MAX)},
      {{text255, text256, "+"}, Kind::Str, asmb::Text(text255) + asmb::Text(text256) + asmb::Op('+')},
      {{"&rnd", "*Player.FirstName", "^"}, Kind::Int,
       asmb::System(0x4800) + asmb::System(0x4C04) + asmb::Op('^')},
      {{"lc", "r", "-"}, Kind::Pos, asmb::System(0x1033) + asmb::System(0x1032) + asmb::Op('-')},
      // A sign before a variable or a system value is 0 minus it: the machine knows no sign.
      {{"-%a"}, Kind::Int, asmb::Int(0) + asmb::LocalInt(0) + asmb::Op('-')},
      {{"10", "-%!c", "-"}, Kind::Int,
       asmb::Int(10) + asmb::Int(0) + asmb::GlobalInt(128) + asmb::Op('-') + asmb::Op('-')},
      {{"-$!e"}, Kind::Int, asmb::Int(0) + asmb::GlobalText(5) + asmb::Op('-')},
      {{"-*system.os", "-&c", "+"}, Kind::Pos,
       asmb::Int(0) + asmb::System(0x10E8) + asmb::Op('-') + asmb::Int(0) + asmb::System(0x1031) +
           asmb::Op('-') + asmb::Op('+')},
      {{"-%a"}, Kind::Str, asmb::Text("-%a")},  // in a text "-" is a character
  };
  for (const Case& c : cases) {
    ASSERT_EQ(rpn.GenMain(c.tokens, c.kind, &fixed), "");
    EXPECT_EQ(rpn.Code, c.want) << testing::PrintToString(c.tokens);
  }
}

TEST_F(CodeRPNGenTest, VariablesAreAskedForByTheirWholeToken) {
  FixedSink fixed;
  // The index map is empty, so each variable is encoded as 0; only the requests matter here. "!"
  // after the type sign sets the global flag, and the token is passed on with both signs in place.
  ASSERT_EQ(rpn.GenMain({"%x", "%!y", "+", "$z", "$!w"}, Kind::Int, &fixed), "");
  const std::vector<std::pair<bool, std::string>> want = {
      {false, "%x"}, {true, "%!y"}, {false, "$z"}, {true, "$!w"}};
  EXPECT_EQ(fixed.calls, want);
}

TEST_F(CodeRPNGenTest, OneTokenOneSlot) {
  // The second %a reuses index 0 instead of taking a new slot. %!a is also 0, but under tag 0x94,
  // as it lives in the global store.
  EXPECT_EQ(Encode({"%a", "%b", "%a", "%!a"}, Kind::Int), "\x90\x00\x90\x01\x90\x00\x94\x00"s);
  // The stores' keys drop the type sign and keep the "!".
  EXPECT_EQ(local.IntKeys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(global.IntKeys(), (std::vector<std::string>{"!a"}));
  EXPECT_EQ(Encode({"$a", "$!a"}, Kind::Str), "\x98\x00\x9C\x00"s);
}

TEST_F(CodeRPNGenTest, ErrorsNameTheTokenAsWritten) {
  const std::string notATerm = "この命令は項として使えません: ";
  const std::string notAnInteger = "整数系属性に文字を含んだ項は使えません: ";
  struct Case { Tokens tokens; Kind kind; std::string error; };
  // An unknown name after "&" or "*" fails even in a text, where other words are taken as they
  // are. With a sign in front, -*nosuch is reported without its minus, while -red keeps it.
  const Case cases[] = {
      {{"&nosuch"}, Kind::Int, notATerm + "&nosuch"},
      {{"&nosuch"}, Kind::Str, notATerm + "&nosuch"},
      {{"*nosuch"}, Kind::Pos, notATerm + "*nosuch"},
      {{"&"}, Kind::Str, notATerm + "&"},
      {{"abc"}, Kind::Int, notAnInteger + "abc"},
      {{"abc"}, Kind::Pos, notAnInteger + "abc"},
      {{"#fg"}, Kind::Int, notAnInteger + "#fg"},
      {{"center"}, Kind::Int, notAnInteger + "center"},  // alignments only in positions
      {{"1.5"}, Kind::Int, notAnInteger + "1.5"},
      {{"grey"}, Kind::Int, notAnInteger + "grey"},
      {{"-*nosuch"}, Kind::Int, notATerm + "*nosuch"},
      {{"-red"}, Kind::Int, notAnInteger + "-red"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fail(c.tokens, c.kind), c.error) << testing::PrintToString(c.tokens);
  }
}

TEST_F(CodeRPNGenTest, TheFirstFailingTokenEndsTheEncoding) {
  // &nosuch would give the other message, so this one shows that the encoding stopped at abc.
  EXPECT_EQ(Fail({"1", "abc", "&nosuch"}, Kind::Int), "整数系属性に文字を含んだ項は使えません: abc");
  // Code keeps what was encoded before the failure, here the integer 1.
  EXPECT_EQ(rpn.Code, "\x80\x01"s);
  // A failure after a variable leaves the variable registered, and nothing after it is asked.
  EXPECT_EQ(Fail({"%a", "x", "%b"}, Kind::Int), "整数系属性に文字を含んだ項は使えません: x");
  EXPECT_EQ(local.IntKeys(), (std::vector<std::string>{"a"}));
  // The next expression starts afresh.
  EXPECT_EQ(Encode({}, Kind::Int), "");
  EXPECT_EQ(Encode({"5"}, Kind::Int), "\x80\x05"s);
}

TEST_F(CodeRPNGenTest, RefusedVariableNamesReportTheStoreError) {
  // The message comes from the store and is passed on unchanged.
  EXPECT_EQ(Fail({"$a-b"}, Kind::Str), "$a-b には変数名に使えない文字が含まれてます");
  EXPECT_EQ(Fail({"x", "$!a(b", "+"}, Kind::Str), "$!a(b には変数名に使えない文字が含まれてます");
  EXPECT_EQ(rpn.Code, "\x88\x01x"s);
  // A refused name leaves no entry behind in either store.
  EXPECT_TRUE(local.StrKeys().empty());
  EXPECT_TRUE(global.StrKeys().empty());
  // Without a sink a variable gives an error text of its own.
  EXPECT_EQ(rpn.GenMain({"%a"}, Kind::Int, nullptr), std::string(kNoVariantSink));
}

// Whole terms, run through the machine's own operand reader.
class CodeRPNEvalTest : public testsupport::GameFixture {
 protected:
  // The sink must be in place before the first expression that names a variable is compiled.
  void SetUp() override {
    GameFixture::SetUp();
    gen.Variants = &sink;
  }
  // Wraps the compiled term in a single record, puts it into the main scenario and sets the line
  // to 0, where the operand reader then finds it. The parameter is the compiler's error text; the
  // term itself is taken from gen.TypeCode.
  ScenBank& Load(const std::string& error) {
    EXPECT_EQ(error, "");
    asmb::Program p;
    p.Rec(Opcodes::kEvalA, gen.TypeCode);
    p.Into(vm.SNA.sMain());
    vm.tLine = 0;
    return vm.SNA.sMain();
  }
  // In IntOf(gen.tInt(...)) the argument is evaluated first, so TypeCode is filled before Load
  // reads it. IntOf("") runs whatever TypeCode holds already.
  int32_t IntOf(const std::string& error) { return vm.Dec.Int(Load(error)); }
  std::string StrOf(const std::string& error) { return vm.Dec.Str(Load(error)); }

  // Built on the machine's own stores, so an index compiled into a term is the slot the machine
  // reads.
  VarStoreSink sink{vm.cV, vm.gV};
  CplCmd gen;
};

TEST_F(CodeRPNEvalTest, IntegerExpressionsEvaluate) {
  struct Case { std::string expr; int32_t value; };
  // Operators of equal rank group from the left, "^" included: 2^3^2 is (2^3)^2 = 64, not 512. "\"
  // gives the whole quotient and "%" the remainder, so 17 gives 3 and 2 with 5. In *system.os*2
  // the first star belongs to the name and the second multiplies.
  const Case cases[] = {
      {"1+2*3", 7},     {"(1+2)*3", 9},   {"10-4-3", 3},     {"2^3^2", 64},
      {"-5+2", -3},     {"8/2", 4},       {"17\\5", 3},      {"17%5", 2},
      {"#10+1", 17},    {"yes+true", 2},  {"off", 0},        {"", 0},
      {"*system.os*2", 22},
  };
  for (const Case& c : cases) EXPECT_EQ(IntOf(gen.tInt(c.expr)), c.value) << c.expr;
  EXPECT_EQ(IntOf(gen.tInt(-40000)), -40000);
}

TEST_F(CodeRPNEvalTest, VariablesReadTheMachineStores) {
  // Compiling registers %a and %b, which is why vIndex finds them below without creating them. The
  // values are set only afterwards, and 21*2+1 gives 43.
  ASSERT_EQ(gen.tInt("%a*2+%b"), "");
  const std::string code = gen.TypeCode;
  vm.cV.vInt[size_t(vm.cV.vIndex("%a", false))] = 21;
  vm.cV.vInt[size_t(vm.cV.vIndex("%b", false))] = 1;
  gen.TypeCode = code;
  EXPECT_EQ(IntOf(""), 43);

  ASSERT_EQ(gen.tStr("Hello+$name+!"), "");
  vm.cV.vStr[size_t(vm.cV.vIndex("$name", false))] = " world";
  EXPECT_EQ(StrOf(""), "Hello world!");
  EXPECT_EQ(StrOf(gen.tStr("")), "");
  // Blanks next to an operator are dropped, those inside a text are kept.
  EXPECT_EQ(StrOf(gen.tStr("a b + c")), "a bc");
}

TEST_F(CodeRPNEvalTest, ColoursBooleansAndPositions) {
  EXPECT_EQ(vm.Dec.Col(Load(gen.tCol("red"))), (platform::Color{0xFF, 0, 0}));
  // The highest of the three bytes is red, the lowest blue.
  EXPECT_EQ(vm.Dec.Col(Load(gen.tCol("#123456"))), (platform::Color{0x12, 0x34, 0x56}));
  EXPECT_TRUE(vm.Dec.Bol(Load(gen.tBol("on"))));
  EXPECT_FALSE(vm.Dec.Bol(Load(gen.tBol("No"))));

  // With an extent of 800 and a size of 200, right and bottom are 800-200 = 600 and the centre is
  // half of that, 300. lc and rc centre within the left and right halves: (400-200)/2 = 100, and
  // 400+100 = 500.
  vm.Dec.PosSet(800, 200);
  struct Case { std::string expr; int32_t value; };
  const Case cases[] = {
      {"center", 300}, {"left", 0}, {"bottom", 600}, {"lc", 100}, {"rc", 500},
      {"c+10", 310},   {"&r-&c", 300}, {"25", 25},
  };
  for (const Case& c : cases) EXPECT_EQ(IntOf(gen.tPos(c.expr)), c.value) << c.expr;
  vm.Dec.PosReset();
}

}  // namespace coderpntest
}  // namespace
