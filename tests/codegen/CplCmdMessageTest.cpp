/*
 * Checks the commands for the message windows, message display, text settings and the wait cursor.
 * Long members such as mesbody.pos and joined words such as mesbodyposition must give the same
 * records. Members that a styled window does not know itself fall through to the shared style
 * attributes, written at that window's own base opcode. The error table fixes which records stand
 * when a later operand fails, and a further test covers members that are accepted yet write
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdmessagetest {

using namespace asmb;
using namespace testsupport;

class CplCmdMessageTest : public CodegenFixture {
 protected:
  // Window frames and the cursor picture get this ending when the script names none.
  void SetUp() override { cg.ext.Img = ".png"; }
};

TEST_F(CplCmdMessageTest, BodyWindowMembers) {
  // The file members write the item and then 0xA100, while the position members write their two
  // values alone. A missing second coordinate is written as 0, unlike "ly.pos", which leaves its
  // record out. icon and face are two words for the same records.
  ExpectUnits({
      {"mesbody.load = win/body", {{0xA101, RawInt(1)}, {0xA100, ""}}},
      {"mesbody.img = win/body", {{0xA101, RawInt(1)}, {0xA100, ""}}},
      {"mesbodyfile = win/body", {{0xA101, RawInt(1)}, {0xA100, ""}}},
      {"MesBody.Load = :win/body.bmp, ignored", {{0xA101, RawInt(2)}, {0xA100, ""}}},
      // No file: item 0 leaves the window without a frame.
      {"mesbody.load", {{0xA101, RawInt(0)}, {0xA100, ""}}},
      {"mesbody.pos = 10, 20", {{0xA118, Num(10)}, {0xA119, Num(20)}}},
      {"mesbodyposition = 10, 20", {{0xA118, Num(10)}, {0xA119, Num(20)}}},
      {"mesbody.pos = 640", {{0xA118, Num(640)}, {0xA119, Num(0)}}},
      {"mesbody.pos = %x, %y+1",
       {{0xA118, Expr(asmb::LocalInt(0))},
        {0xA119, Expr(asmb::LocalInt(1) + Int(1) + asmb::Op('+'))}}},
      {"mesbody.icon.pos = 10, 20", {{0xA138, Num(10)}, {0xA139, Num(20)}}},
      {"mesbody.face.pos = 10, 20", {{0xA138, Num(10)}, {0xA139, Num(20)}}},
      {"mesbody.icon.transparent = on", {{0xA133, Num(1)}}},
      {"mesbody.face.transparent = off", {{0xA133, Num(0)}}},
      {"mesbody.face.transparent", {{0xA133, Num(0)}}},
      {"mesbody.icon.clear", {{0xA130, ""}}},
      {"mesbody.face.clear =", {{0xA130, ""}}},
      {"mesbody.icon.nil", {{0xA131, ""}}},
      {"mesbody.face.nil", {{0xA131, ""}}},
  });
  EXPECT_EQ(cg.arc.Name(1), "win/body.png");
  EXPECT_EQ(cg.arc.Name(2), "win/body.bmp");
  // Two frames and entry 0; "ignored" is a second attribute and must not be registered.
  EXPECT_EQ(cg.arc.Path.size(), 3u);
}

TEST_F(CplCmdMessageTest, NameWindowMembers) {
  // The records mirror those of the body window 0x100 higher: the file goes to 0xA201 where the
  // body has 0xA101. The repeated name finds item 1 again.
  ExpectUnits({
      {"meshead.load = win/name", {{0xA201, RawInt(1)}, {0xA200, ""}}},
      {"meshead.img = win/name", {{0xA201, RawInt(1)}, {0xA200, ""}}},
      {"mesheadfile = win/name", {{0xA201, RawInt(1)}, {0xA200, ""}}},
      {"meshead.load", {{0xA201, RawInt(0)}, {0xA200, ""}}},
      {"meshead.pos = 5, 6", {{0xA218, Num(5)}, {0xA219, Num(6)}}},
      {"mesheadposition = 5, 6", {{0xA218, Num(5)}, {0xA219, Num(6)}}},
  });
  EXPECT_EQ(cg.arc.Name(1), "win/name.png");
}

TEST_F(CplCmdMessageTest, MessageDisplayMembers) {
  // For linecolor the name goes into 0x1028 as a text expression first, then the colour into
  // 0xA6C0. A missing time or colour is written as 0 instead of being left out.
  ExpectUnits({
      // The time record comes before the effect record.
      {"mes.showeffect = 3, 500", {{0xA681, Num(500)}, {0xA680, Num(3)}}},
      {"messhoweffect = 3", {{0xA681, Num(0)}, {0xA680, Num(3)}}},
      {"mes.hideeffect = 4, 200", {{0xA683, Num(200)}, {0xA682, Num(4)}}},
      {"meshideeffect = 4, 200", {{0xA683, Num(200)}, {0xA682, Num(4)}}},
      {"mes.autonamemode = 2", {{0xA600, Num(2)}}},
      {"mesbodynamemode = 2", {{0xA600, Num(2)}}},
      {"mes.autoindent = on", {{0xA601, Num(1)}}},
      {"mesbodyindent = false", {{0xA601, Num(0)}}},
      {"mes.linecolor = 太郎, #0000FF",
       {{0x1028, Expr(asmb::Text("太郎"))}, {0xA6C0, Num(0x0000FF)}}},
      {"mes.linecolor = 太郎", {{0x1028, Expr(asmb::Text("太郎"))}, {0xA6C0, Num(0)}}},
      {"mes.linecolor = $name, white",
       {{0x1028, Expr(asmb::LocalText(0))}, {0xA6C0, Num(0xFFFFFF)}}},
  });
}

TEST_F(CplCmdMessageTest, TextSettingMembers) {
  // text and txt are the same class. The records come from two opcode groups, 0x3A11 for the
  // disabled colour and 0xA642 and 0xA643 for the backlog.
  ExpectUnits({
      {"text.disabledcolor = #808080", {{0x3A11, Num(0x808080)}}},
      {"disabletextcolor = #808080", {{0x3A11, Num(0x808080)}}},
      {"txt.disabledcolor = red", {{0x3A11, Num(0xFF0000)}}},
      {"text.backlogcolor = white", {{0xA642, Num(0xFFFFFF)}}},
      {"txt.backlogshadow = #000000", {{0xA643, Num(0)}}},
      {"text.backlogshadow", {{0xA643, Num(0)}}},
  });
}

TEST_F(CplCmdMessageTest, CursorMembers) {
  // The bare class word takes the file itself, and no closing record follows as it does for the
  // window files. Without a file it writes item 0.
  ExpectUnits({
      {"cursor = sys/wait", {{0xAF10, RawInt(1)}}},
      {"cursor", {{0xAF10, RawInt(0)}}},
      {"cursor.loop = 8", {{0xAF11, Num(8)}}},
      {"cursorloop = 8", {{0xAF11, Num(8)}}},
      {"cursor.frame = 10", {{0xAF12, Num(10)}}},
      {"cursorframe = 10", {{0xAF12, Num(10)}}},
      {"cursor.place = 1", {{0xAF20, Num(1)}}},
      {"cursorplace = 0", {{0xAF20, Num(0)}}},
  });
  EXPECT_EQ(cg.arc.Name(1), "sys/wait.png");
}

// The members of the three styled windows that are not theirs are style attributes, each at
// its group's base: body 0xA100, name 0xA200, default style 0xA700.
TEST_F(CplCmdMessageTest, OtherMembersAreStyleAttributes) {
  // The distance from the base is the same for the three windows: font-size is 0xC0 away, so
  // 0xA1C0 for the body and 0xA2C0 for the name. The spacing words are the padding styles, with
  // "4, 8" spread over the four sides as for a layer. The word right is written as 2.
  ExpectUnits({
      {"mesbody.font-size = 24", {{0xA1C0, Num(24)}}},
      {"mesbody.direction = 1", {{0xA1C8, Num(1)}}},
      {"mesbodyspacing = 4, 8",
       {{0xA1D0, Num(8)}, {0xA1D1, Num(4)}, {0xA1D2, Num(8)}, {0xA1D3, Num(4)}}},
      {"mesbodyspacingbottom = 6", {{0xA1D3, Num(6)}}},
      {"meshead.font-size = 24", {{0xA2C0, Num(24)}}},
      {"meshead.color = white", {{0xA2C2, Num(0xFFFFFF)}}},
      {"mesheadspacingleft = 3", {{0xA2D0, Num(3)}}},
      {"text.direction = 1", {{0xA7C8, Num(1)}}},
      {"textdirection = 1", {{0xA7C8, Num(1)}}},
      {"txt.text-align = right", {{0xA7C6, Num(2)}}},
  });
}

TEST_F(CplCmdMessageTest, NewMembersWriteNothing) {
  // Attributes are accepted here and dropped, even a list.
  for (const char* line : {"mesbody.new", "meshead.new = a, b", "cursor.new = 3"}) {
    // A record left from an earlier line, which the first record of a command must drop.
    ASSERT_EQ(cg.gen.Block(Opcodes::kQuit, cg.gen.tNil(""), true), "");
    EXPECT_EQ(Compile(line), "") << line;
    // The planted record is still there, which shows that the command wrote no record of its own;
    // an empty unit or a second record would fail.
    EXPECT_TRUE(UnitIs(cg, Unit({{Opcodes::kQuit, ""}}))) << line;
  }
}

TEST_F(CplCmdMessageTest, ErrorTexts) {
  // "mes.new" is refused although the windows and the cursor accept new, and the icon members
  // exist for the body but not for the name window. A refused file name leaves nothing behind, not
  // even the closing 0xA100. For the effects the time is compiled first: "x, 1" leaves 0xA681 with
  // 1, while "1, x" leaves no record. Positions go in written order, so a bad second value leaves
  // the first.
  ExpectErrors({
      {"mes", kBadMember + "mes", {}},
      {"mes.foo = 1", kBadMember + "mes.foo = 1", {}},
      {"mes.new", kBadMember + "mes.new", {}},
      {"cursor.foo", kBadMember + "cursor.foo", {}},
      {"mesbody", kBadMember + "mesbody", {}},
      {"mesbody.foo = 1", kBadMember + "mesbody.foo = 1", {}},
      {"meshead.icon.pos = 1, 2", kBadMember + "meshead.icon.pos = 1, 2", {}},
      {"text.baz", kBadMember + "text.baz", {}},
      {"txt", kBadMember + "txt", {}},
      {"mesbody.icon.clear = 1", kNoAttribute, {}},
      {"mesbody.face.clear = x", kNoAttribute, {}},
      {"mesbody.icon.nil = 1", kNoAttribute, {}},
      {"mesbody.face.nil = 0", kNoAttribute, {}},
      {"mesbody.load = a:b", kBadFileName, {}},
      {"meshead.img = a|b", kBadFileName, {}},
      {"cursor = a;b", kBadFileName, {}},
      {"mesbody.pos = (1", kParens, {}},
      {"mesbody.pos = 1, (2", kParens, {{0xA118, Num(1)}}},
      {"meshead.pos = 1, down", kNotInteger + "down", {{0xA218, Num(1)}}},
      {"mesbody.face.pos = left", kNotInteger + "left", {}},
      {"mes.showeffect = x, 1", kNotInteger + "x", {{0xA681, Num(1)}}},
      {"mes.hideeffect = 1, x", kNotInteger + "x", {}},
      {"mes.autoindent = maybe", kNotInteger + "maybe", {}},
      {"mes.linecolor = (a, red", kParens, {}},
      {"mes.linecolor = a, nocolour", kNotInteger + "nocolour", {{0x1028, Expr(asmb::Text("a"))}}},
      {"text.disabledcolor = #GG0000", kNotInteger + "#GG0000", {}},
  });
}

}  // namespace cplcmdmessagetest
}  // namespace
