/*
 * Checks how choice and button lines compile. Run sends one line through the fixture's generator,
 * and UnitIs compares the unit it leaves with a Program of expected records. Item actions are
 * compiled ahead of time and wait in ButBuf (data) and ButTbl (index). A draw then writes its head
 * records, one 0x38FF case record per waiting action with that action's records behind it, and the
 * end record 0x4101. So a test calls Buffer before the draw, and the two vectors must stay the
 * same length and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CodegenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdselecttest {

using namespace asmb;
using namespace testsupport;

const std::string kNoSource = " の項が解釈できません";

class CplCmdSelectTest : public CodegenFixture {
 protected:
  void SetUp() override { cg.ext.SND = ".wav"; }

  // Buffers a compiled item action as the command interpreter does once it has compiled it.
  void Buffer(const Program& action) {
    // The index offsets still count from the start of the action itself; yBAppend shifts them when
    // the action is placed in a unit.
    ScenBank bank;
    action.Into(bank);
    cg.gen.ButBuf.push_back(bank.Dat);
    cg.gen.ButTbl.push_back(bank.Idx);
  }

  size_t Buffered() const { return cg.gen.ButBuf.size() + cg.gen.ButTbl.size(); }
};

Program Opacities(int32_t a, int32_t b, int32_t c, int32_t d) {
  return Program()
      .Rec(0x3A28, RawInt(a))
      .Rec(0x3A29, RawInt(b))
      .Rec(0x3A2A, RawInt(c))
      .Rec(0x3A2B, RawInt(d));
}

Program Key(int32_t code) { return Program().Rec(0x390E, Expr(Int(code))); }

// Opacity yields four records here: a missing or non-numeric part is 0, and a number is read up to
// the first character that does not fit. So "12.9, abc, -3, 7x, 9" gives 12, 0, -3, 7, and the
// fifth part is ignored. A position writes a mode record before each coordinate, an icon position
// does not, and .ldcg writes the place before the icon record 0x3991.
TEST_F(CplCmdSelectTest, MembersOfBothClasses) {
  const Case members[] = {
      {".highlight=red", Program().Rec(0x3A10, Expr(Int(0xFF0000)))},
      {".highlight=#00ff00", Program().Rec(0x3A10, Expr(Int(0x00FF00)))},
      {".opacity=10,20,30,40", Opacities(10, 20, 30, 40)},
      {".opacity=200", Opacities(200, 0, 0, 0)},
      {".opacity=12.9, abc, -3, 7x, 9", Opacities(12, 0, -3, 7)},
      {".opacity", Opacities(0, 0, 0, 0)},
      {".key=A", Key('a')},
      {".key=a", Key('a')},
      {".key=Yes", Key('y')},
      {".key=1", Key('1')},
      {".key", Key(0)},
      {".key=あ", Key(0xE3)},  // the first byte of a multi-byte character
      {".enabled=off", Program().Rec(0x390F, Expr(Int(0)))},
      {".enabled=%ok", Program().Rec(0x390F, Expr(asmb::LocalInt(0)))},
      {".pos=+10,-20",
       Program()
           .Rec(0x1010, RawInt(1))
           .Rec(0x3918, Expr(Int(10)))
           .Rec(0x1010, RawInt(2))
           .Rec(0x3919, Expr(Int(20)))},
      {".pos=center,40",
       Program()
           .Rec(0x1010, RawInt(0))
           .Rec(0x3918, Expr(asmb::System(0x1031)))
           .Rec(0x1010, RawInt(0))
           .Rec(0x3919, Expr(Int(40)))},
      {".icon.pos=4,8", Program().Rec(0x3998, Expr(Int(4))).Rec(0x3999, Expr(Int(8)))},
      {".icon=&loadbuffer", Program().Rec(0x3991)},
      {".icon=&LoadBuffer", Program().Rec(0x3991)},
      {".ldcg=&loadbuffer.img,4,8",
       Program().Rec(0x3998, Expr(Int(4))).Rec(0x3999, Expr(Int(8))).Rec(0x3991)},
      {".ldcg=&LOADBUFFER.IMG",
       Program().Rec(0x3998, Expr(Int(0))).Rec(0x3999, Expr(Int(0))).Rec(0x3991)},
      {".text=Yes, please", Program().Rec(0x3980, asmb::Inline(asmb::Text("Yes, please")))},
      {".txt=Hi", Program().Rec(0x3980, asmb::Inline(asmb::Text("Hi")))},
      {".font-size=20", Program().Rec(0x39C0, Expr(Int(20)))},
      {".color=#ff0000", Program().Rec(0x39C2, Expr(Int(0xFF0000)))},
      {".text-align=right", Program().Rec(0x39C6, Expr(Int(2)))},
  };
  // The same member must compile alike under every one of these class words. The generator is
  // shared by all rounds, so %ok keeps slot 0 only while it is the single variable in the table.
  for (const char* cls : {"sell", "selline", "b", "selectbutton"}) {
    for (const Case& c : members) {
      const std::string line = cls + c.line;
      EXPECT_EQ(Run(line), "") << line;
      EXPECT_TRUE(UnitIs(cg, c.want)) << line;
    }
  }
  EXPECT_EQ(Buffered(), 0u);  // no member but "draw" touches the buffers
}

// A name gets one resource number however often it is used: "hover" is 1 both times and is stored
// with the default extension. A leading colon takes the path as written, so ":push.ogg" becomes
// "push.ogg".
TEST_F(CplCmdSelectTest, SoundsAreResourceItems) {
  struct Sound {
    std::string line;
    uint16_t op;
    int32_t item;
  };
  const Sound cases[] = {
      {"b.over.snd=hover", 0x39A0, 1},
      {"sell.push.snd=:push.ogg", 0x39A1, 2},
      {"b.push.snd=hover", 0x39A1, 1},
      {"b.over.snd", 0x39A0, 0},  // no sound
  };
  for (const Sound& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Program().Rec(c.op, RawInt(c.item)))) << c.line;
  }
  EXPECT_EQ(cg.arc.Name(1), "hover.wav");
  EXPECT_EQ(cg.arc.Name(2), "push.ogg");
  // Entry 0 is present before any resource is added, so two distinct sounds make 3.
  EXPECT_EQ(cg.arc.Path.size(), 3u);
}

TEST_F(CplCmdSelectTest, ShortWordsNameClassAndMember) {
  const Case cases[] = {
      {"selecthighlight=red", Program().Rec(0x3A10, Expr(Int(0xFF0000)))},
      {"selectopacity=1,2,3,4", Opacities(1, 2, 3, 4)},
      {"selectlineenable=on", Program().Rec(0x390F, Expr(Int(1)))},
      {"buttonenable=false", Program().Rec(0x390F, Expr(Int(0)))},
      {"selectmes", Program().Rec(0x3880).Rec(0x4101)},
      {"selectbutton=3,40,99",  // a third attribute is ignored
       Program()
           .Rec(0x9001)
           .Rec(0x1018, Expr(Int(3)))
           .Rec(0x1019, Expr(Int(40)))
           .Rec(0x3800)
           .Rec(0x4101)},
  };
  ExpectUnits(cases);
}

TEST_F(CplCmdSelectTest, RefusedLinesWriteNothing) {
  const std::string badFile = "ファイルに使えない文字(¥ : , ; * ? \" < > |)が存在します";
  const ErrorCase cases[] = {
      {"b.icon=thumb.png", "thumb.png" + kNoSource},
      {"b.icon", kNoSource},
      {"sell.icon=&loadbuffer.img", "&loadbuffer.img" + kNoSource},
      {"b.ldcg=pic.png, 1, 2", "pic.png, 1, 2" + kNoSource},
      {"b.ldcg=&loadbuffer", "&loadbuffer" + kNoSource},
      {"b.wobble=1", kBadMember + "b.wobble=1"},
      {"b", kBadMember + "b"},
      {"sell.Draw.Now", kBadMember + "sell.Draw.Now"},
      {"b.highlight=(1", "数式の括弧の数が合いません"},
      {"sell.enabled=maybe", "整数系属性に文字を含んだ項は使えません: maybe"},
      {"b.icon.pos=(1,2", "数式の括弧の数が合いません"},
      {"b.over.snd=a:b", badFile},
  };
  ExpectErrors(cases);  // each leaves the earlier line's record alone in the unit
  EXPECT_EQ(cg.arc.Path.size(), 1u);
}

// Operands are split at the comma before they are evaluated, so "(1,2" fails on "(1". Each
// operand's records are written before the next operand is compiled, and whatever came before the
// failure stays in the unit: for "10,up" that is mode 0, the left value 10, and the mode record of
// the second coordinate.
TEST_F(CplCmdSelectTest, AFailingOperandStopsTheRecords) {
  EXPECT_EQ(Run("b.pos=(1,2"), "数式の括弧の数が合いません");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x1010, RawInt(0))));
  EXPECT_EQ(Run("b.pos=10,up"), "整数系属性に文字を含んだ項は使えません: up");
  EXPECT_TRUE(UnitIs(
      cg, Program().Rec(0x1010, RawInt(0)).Rec(0x3918, Expr(Int(10))).Rec(0x1010, RawInt(0))));
  EXPECT_EQ(Run("b.icon.pos=1,(2"), "数式の括弧の数が合いません");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x3998, Expr(Int(1)))));
  // The icon is not set when its place is refused.
  EXPECT_EQ(Run("b.ldcg=&loadbuffer.img,1,x"), "整数系属性に文字を含んだ項は使えません: x");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x3998, Expr(Int(1)))));
}

// Missing draw operands compile as 0. An empty buffer is no error: the end record follows the head
// with no case between.
TEST_F(CplCmdSelectTest, DrawWithoutItemsEndsTheCasesAtOnce) {
  const Case cases[] = {
      {"sell.draw", Program().Rec(0x3880).Rec(0x4101)},
      {"b.draw",
       Program()
           .Rec(0x9001)
           .Rec(0x1018, Expr(Int(0)))
           .Rec(0x1019, Expr(Int(0)))
           .Rec(0x3800)
           .Rec(0x4101)},
      // The effect is compiled before the time here, so it takes the first variable slot.
      {"selb.draw=%fx,%t",
       Program()
           .Rec(0x9001)
           .Rec(0x1018, Expr(asmb::LocalInt(0)))
           .Rec(0x1019, Expr(asmb::LocalInt(1)))
           .Rec(0x3800)
           .Rec(0x4101)},
  };
  ExpectUnits(cases);
}

// Two buffered actions: a jump, and one of two records to show that every record of an
// action keeps its own instruction.
const Program kJump = Program().Rec(0x3000, Expr(asmb::Text("a.txt@x")));
const Program kTwoRecords = Program().Rec(0x7000).Rec(0x7110);

// Expects kJump to have been buffered first and kTwoRecords second; the case numbers 0 and 1
// follow that order. The head is taken by value, so a Program held by the caller stays unchanged.
Program Cases(Program head) {
  return head.Rec(0x38FF, RawInt(0))
      .Rec(0x3000, Expr(asmb::Text("a.txt@x")))
      .Rec(0x38FF, RawInt(1))
      .Rec(0x7000)
      .Rec(0x7110)
      .Rec(0x4101);
}

TEST_F(CplCmdSelectTest, DrawPlacesTheBufferedActionsAsCases) {
  const Case cases[] = {
      {"sell.draw", Cases(Program().Rec(0x3880))},
      {"b.draw=1,2",
       Cases(Program()
                 .Rec(0x9001)
                 .Rec(0x1018, Expr(Int(1)))
                 .Rec(0x1019, Expr(Int(2)))
                 .Rec(0x3800))},
  };
  for (const Case& c : cases) {
    Buffer(kJump);
    Buffer(kTwoRecords);
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
    EXPECT_EQ(Buffered(), 0u) << c.line;
  }
}

// A value on sell.draw is an error, but the cases are still appended and the buffers emptied. The
// unit therefore shows the earlier record, case 0 and the end record, without 0x3880.
TEST_F(CplCmdSelectTest, ARefusedLineDrawSpendsTheItems) {
  Buffer(kJump);
  EXPECT_EQ(Run("sell.draw=1"), kNoAttribute);
  EXPECT_EQ(Buffered(), 0u);
  // The refused choice writes nothing; the cases behind it are dropped with the line.
  EXPECT_TRUE(UnitIs(cg, Program()
                             .Rec(kLeftover)
                             .Rec(0x38FF, RawInt(0))
                             .Rec(0x3000, Expr(asmb::Text("a.txt@x")))
                             .Rec(0x4101)));
}

// Unlike the line form, a button draw whose operand fails returns before it reaches the buffers.
// Two failures in a row still leave two entries in each vector, ready for the next draw.
TEST_F(CplCmdSelectTest, ARefusedButtonDrawKeepsTheItems) {
  Buffer(kJump);
  Buffer(kTwoRecords);
  EXPECT_EQ(Run("b.draw=(1"), "数式の括弧の数が合いません");
  EXPECT_EQ(Run("b.draw=1,soon"), "整数系属性に文字を含んだ項は使えません: soon");
  EXPECT_EQ(cg.gen.ButBuf.size(), 2u);
  EXPECT_EQ(cg.gen.ButTbl.size(), 2u);
  // The corrected line places them.
  EXPECT_EQ(Run("b.draw=1,2"), "");
  EXPECT_TRUE(UnitIs(cg, Cases(Program()
                                   .Rec(0x9001)
                                   .Rec(0x1018, Expr(Int(1)))
                                   .Rec(0x1019, Expr(Int(2)))
                                   .Rec(0x3800))));
}

// The line form of a choice list of two items whose actions jump, in one unit: the items,
// the choice, then one case per item and the end record.
TEST_F(CplCmdSelectTest, AChoiceListInOneUnit) {
  const Program jumpB = Program().Rec(0x3000, Expr(asmb::Text("b.txt@")));
  Buffer(kJump);
  Buffer(jumpB);
  CplCmd& gen = cg.gen;
  // The flag true starts the unit; the later calls pass false and add to it, so the order of calls
  // is the order of the expected records.
  ASSERT_EQ(gen.Block(0x3882, gen.tNil(""), true), "");
  ASSERT_EQ(gen.Block(0x3900, gen.tRawInt(0), false), "");
  ASSERT_EQ(gen.Block(0x3980, gen.tTxt("Go on"), false), "");
  ASSERT_EQ(gen.Block(0x3882, gen.tNil(""), false), "");
  ASSERT_EQ(gen.Block(0x3900, gen.tRawInt(1), false), "");
  ASSERT_EQ(gen.Block(0x3980, gen.tTxt("Leave"), false), "");
  ASSERT_EQ(gen.Block(0x3880, gen.tNil(""), false), "");
  // Must come after the 0x3880 record, since it appends the cases and the end record to whatever
  // the unit holds.
  gen.yBAppend();
  EXPECT_TRUE(UnitIs(cg, Program()
                             .Rec(0x3882)
                             .Rec(0x3900, RawInt(0))
                             .Rec(0x3980, asmb::Inline(asmb::Text("Go on")))
                             .Rec(0x3882)
                             .Rec(0x3900, RawInt(1))
                             .Rec(0x3980, asmb::Inline(asmb::Text("Leave")))
                             .Rec(0x3880)
                             .Rec(0x38FF, RawInt(0))
                             .Rec(0x3000, Expr(asmb::Text("a.txt@x")))
                             .Rec(0x38FF, RawInt(1))
                             .Rec(0x3000, Expr(asmb::Text("b.txt@")))
                             .Rec(0x4101)));
}

TEST_F(CplCmdSelectTest, ActionOffsetsCountFromTheUnit) {
  // 40 bytes of records, then the case record of 4 bytes (opcode and 80 00): the action's
  // offsets 0 and 2 become 44 and 46, and the end record follows at 48.
  cg.gen.xOldGenerator(0x1002, std::string(38, '\0'), true);
  Buffer(kTwoRecords);
  cg.gen.yBAppend();
  EXPECT_EQ(Offsets(cg.gen.sTbl), (std::vector<uint32_t>{0, 40, 44, 46, 48}));
  // The length 10 is given because the text contains zero bytes, at which a plain C string would
  // end. Opcodes stand low byte first, so 0x38FF is FF 38.
  const std::string tail("\xFF\x38\x80\x00" "\x00\x70" "\x10\x71" "\x01\x41", 10);
  EXPECT_EQ(cg.gen.sDat.Bytes().substr(40), tail);
}

// The 130 actions are numbered 0 to 129, so cases 128 and 129 lie past the limit and the others at
// or below it; both encodings meet in one unit.
TEST_F(CplCmdSelectTest, CaseNumbersTakeTheWiderFormAbove127) {
  Program want;
  want.Rec(0x3880);
  for (int32_t k = 0; k < 130; ++k) {
    Buffer(Program().Rec(0x1002));
    want.Rec(0x38FF, RawInt(k)).Rec(0x1002);
  }
  want.Rec(0x4101);
  ASSERT_EQ(Run("sell.draw"), "");
  EXPECT_TRUE(UnitIs(cg, want));
}

// The count restarts with each draw: the second unit begins at case 0 although the first draw
// already used that number. Buffering after the first draw keeps the two sets apart.
TEST_F(CplCmdSelectTest, EveryDrawStartsItsCasesAtZero) {
  Buffer(kJump);
  ASSERT_EQ(Run("sell.draw"), "");
  Buffer(kTwoRecords);
  ASSERT_EQ(Run("b.draw"), "");  // the buttons' draw places items of either class
  EXPECT_TRUE(UnitIs(cg, Program()
                             .Rec(0x9001)
                             .Rec(0x1018, Expr(Int(0)))
                             .Rec(0x1019, Expr(Int(0)))
                             .Rec(0x3800)
                             .Rec(0x38FF, RawInt(0))
                             .Rec(0x7000)
                             .Rec(0x7110)
                             .Rec(0x4101)));
}

}  // namespace cplcmdselecttest
}  // namespace
