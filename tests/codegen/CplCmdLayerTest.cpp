/*
 * Compiles the layer commands and compares their records, from single-layer members and pictures
 * to animation, scrolling and layer groups. Several members choose their records from the written
 * text before an expression is compiled: the sign of a position, the leading numbers of a new box,
 * the word "all" of a group. Where an operand is refused, the tables also state which records were
 * already written, so they fix the order of compilation. The picture registry is shared by the
 * lines of a test, and entry 0 stands for no picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdlayertest {

using std::string_literals::operator""s;
using namespace asmb;
using namespace testsupport;

class CplCmdLayerTest : public CodegenFixture {
 protected:
  // The image default is enough here, since pictures are the files these tests register.
  void SetUp() override { cg.ext.Img = ".png"; }
};

TEST_F(CplCmdLayerTest, OneRecordMembers) {
  // show and hide ignore their attribute, so "show = off" still writes 1. visible is the member
  // that reads one. nil writes item 0 and drops its attribute without treating it as a file name.
  ExpectUnits({
      {"ly.no = 3", {{0x8000, Num(3)}}},
      {"layer = 3", {{0x8000, Num(3)}}},
      {"LY.NO = 200", {{0x8000, Num(200)}}},
      {"ly.no", {{0x8000, Num(0)}}},
      {"ly.clear", {{0x8100, ""}}},
      {"ly.clear =", {{0x8100, ""}}},
      {"lclear", {{0x8100, ""}}},
      {"ly.visible = off", {{0x8011, Num(0)}}},
      {"vis = true", {{0x8011, Num(1)}}},
      {"ly.show", {{0x8011, Num(1)}}},
      {"ly.show = 0", {{0x8011, Num(1)}}},
      {"show = off", {{0x8011, Num(1)}}},
      {"ly.hide = 1", {{0x8011, Num(0)}}},
      {"hide", {{0x8011, Num(0)}}},
      {"ly.transparent = on", {{0x8010, Num(1)}}},
      {"alphablend = 0", {{0x8010, Num(0)}}},
      {"ly.opacity = 128", {{0x8012, Num(128)}}},
      {"opacity = %o", {{0x8012, Expr(asmb::LocalInt(0))}}},
      {"ly.scale = 1000", {{0x8013, Num(1000)}}},
      {"ly.scale = 500*2", {{0x8013, Expr(Int(500) + Int(2) + asmb::Op('*'))}}},
      {"ly.fill = red", {{0x8210, Num(0xFF0000)}}},
      {"fill = #00ff00", {{0x8210, Num(0x00FF00)}}},
      {"ly.nil", {{0x8200, RawInt(0)}}},
      {"ly.nil = a", {{0x8200, RawInt(0)}}},
      {"lnil", {{0x8200, RawInt(0)}}},
  });
  // Entry 0 alone; the "a" of "ly.nil = a" must not have been taken as a picture.
  EXPECT_EQ(cg.arc.Path.size(), 1u) << "no picture may be registered";
}

TEST_F(CplCmdLayerTest, PositionsTakeTheirModeFromTheSign) {
  // A mode record goes before each coordinate: 0 without a sign, 1 for plus, 2 for minus. The sign
  // is then gone from the value, so "-20" becomes mode 2 and 20. Without a second attribute there
  // is no second pair at all, rather than a 0, and a third attribute is ignored.
  ExpectUnits({
      {"ly.pos = 100", {{0x1010, RawInt(0)}, {0x8018, Num(100)}}},
      {"ly.pos = +10, -20",
       {{0x1010, RawInt(1)}, {0x8018, Num(10)}, {0x1010, RawInt(2)}, {0x8019, Num(20)}}},
      {"pos = center, 0",
       {{0x1010, RawInt(0)},
        {0x8018, Expr(asmb::System(0x1031))},
        {0x1010, RawInt(0)},
        {0x8019, Num(0)}}},
      {"ly.pos = 1, 2, 3",
       {{0x1010, RawInt(0)}, {0x8018, Num(1)}, {0x1010, RawInt(0)}, {0x8019, Num(2)}}},
      {"ly.pos", {{0x1010, RawInt(0)}, {0x8018, Num(0)}}},
  });
}

TEST_F(CplCmdLayerTest, NewBoxNeedsTwoWrittenSizes) {
  // What a line without two usable sizes writes in place of the box: the same record as "ly.nil".
  const std::vector<Rec> none = {{0x8200, RawInt(0)}};
  // The test for a size looks at its leading number and the record then takes the whole
  // expression, so "320*2" passes on its 320 and is written as a product. A negative size passes
  // too, as it is not 0. Variables and plain words have no leading number, count as 0 and lead to
  // the fallback without an error.
  ExpectUnits({
      {"ly.newbox = 320, 240", {{0x1018, Num(320)}, {0x1019, Num(240)}, {0x8209, ""}}},
      {"ly.newbox = 320*2, -5",
       {{0x1018, Expr(Int(320) + Int(2) + asmb::Op('*'))}, {0x1019, Num(-5)}, {0x8209, ""}}},
      {"ly.newbox = 0, 240", none},
      {"ly.newbox = 0.5, 10", none},  // the leading number of 0.5 is 0: no area
      {"ly.newbox = 320, 0", none},
      {"ly.newbox = 320, 0.0", none},
      {"ly.newbox = 320", none},
      {"ly.newbox = %w, %h", none},
      {"ly.newbox = w, 10", none},
      {"ly.newbox", none},
  });
  // The fallback registers no picture.
  EXPECT_EQ(cg.arc.Path.size(), 1u);
}

TEST_F(CplCmdLayerTest, PicturesAreNumberedWithTheImageExtension) {
  // The first picture is written with 0x8200 and later ones with 0x8201, even when a name repeats
  // or is empty. An empty place keeps its record with item 0, so "a, , c" still gives three. The
  // mask members put 0x8010 in front, with 1 or 0, before the first picture.
  ExpectUnits({
      {"ly.load = a, b, c", {{0x8200, RawInt(1)}, {0x8201, RawInt(2)}, {0x8201, RawInt(3)}}},
      {"ldcg = :bg/room.jpg", {{0x8200, RawInt(4)}}},
      {"ly.load = b, b", {{0x8200, RawInt(2)}, {0x8201, RawInt(2)}}},
      {"ly.load", {{0x8200, RawInt(0)}}},
      {"ly.load =", {{0x8200, RawInt(0)}}},
      {"ly.load = a, , c", {{0x8200, RawInt(1)}, {0x8201, RawInt(0)}, {0x8201, RawInt(3)}}},
      {"ly.load.withmask = a", {{0x8010, Num(1)}, {0x8200, RawInt(1)}}},
      {"ly.load.nomask = c, a", {{0x8010, Num(0)}, {0x8200, RawInt(3)}, {0x8201, RawInt(1)}}},
      {"ly.load.withmask", {{0x8010, Num(1)}, {0x8200, RawInt(0)}}},
  });
  // The position in this list is the item number, so the comparison also proves that repeated
  // names added nothing.
  const std::vector<std::string> names = {"", "a.png", "b.png", "c.png", "bg/room.jpg"};
  EXPECT_EQ(cg.arc.Path, names);
}

TEST_F(CplCmdLayerTest, TextKeepsItsCommasAndATrailingUnderscoreKeepsTheText) {
  // One trailing underscore is taken off and reported as 1 in 0x818F, so "x__" leaves "x_". An
  // underscore inside the text stays and leaves the flag at 0. A name between percent signs is
  // joined in as a variable.
  ExpectUnits({
      {"ly.text = Hello, world_", {{0x8180, Txt(asmb::Text("Hello, world"))}, {0x818F, Num(1)}}},
      {"ly.txt = Hello", {{0x8180, Txt(asmb::Text("Hello"))}, {0x818F, Num(0)}}},
      {"ltext = a_b", {{0x8180, Txt(asmb::Text("a_b"))}, {0x818F, Num(0)}}},
      {"ltxt = x__", {{0x8180, Txt(asmb::Text("x_"))}, {0x818F, Num(1)}}},
      {"ly.text = Score %s%",
       {{0x8180, Txt(asmb::Text("Score ") + asmb::LocalInt(0))}, {0x818F, Num(0)}}},
      {"ly.text", {{0x8180, Txt("")}, {0x818F, Num(0)}}},
  });
}

TEST_F(CplCmdLayerTest, OtherMembersAreTextStyles) {
  // Styles sit at a fixed distance from the base 0x8100: the colour is 0x8100 + 0xC2. With
  // "padding = 4, 8" the first value goes to 0x81D1 and 0x81D3, the second to 0x81D0 and 0x81D2.
  ExpectUnits({
      {"ly.color = red", {{0x81C2, Num(0xFF0000)}}},
      {"ly.Font-Size = 24", {{0x81C0, Num(24)}}},
      {"ly.padding-bottom = 3", {{0x81D3, Num(3)}}},
      {"ly.padding = 4, 8",
       {{0x81D0, Num(8)}, {0x81D1, Num(4)}, {0x81D2, Num(8)}, {0x81D3, Num(4)}}},
  });
}

TEST_F(CplCmdLayerTest, LayerErrors) {
  // In "ly.pos = -up" the sign is used up first, so mode 2 is written and the error names "up"
  // without its minus. "320, 2x" passes the size test on its leading 2 and fails when the
  // expression is compiled, after the width was written.
  ExpectErrors({
      {"ly.clear = 1", kNoAttribute, {}},
      {"ly.no = (1", kParens, {}},
      {"ly.visible = maybe", kNotInteger + "maybe", {}},
      {"ly.fill = reddish", kNotInteger + "reddish", {}},
      {"ly.pos = 10, up",
       kNotInteger + "up",
       {{0x1010, RawInt(0)}, {0x8018, Num(10)}, {0x1010, RawInt(0)}}},
      {"ly.pos = -up", kNotInteger + "up", {{0x1010, RawInt(2)}}},
      {"ly.newbox = 320, 2x", kNotInteger + "2x", {{0x1018, Num(320)}}},
      {"ly.load = a, b|c, d", kBadFileName, {{0x8200, RawInt(1)}}},
      {"ly.load.nomask = x:y", kBadFileName, {{0x8010, Num(0)}}},
      {"ly.text = %a-b%", "%a-b には変数名に使えない文字が含まれてます", {}},
      {"ly.foo = 1", kBadMember + "ly.foo = 1", {}},
      {"ly.load.mask = a", kBadMember + "ly.load.mask = a", {}},
  });
  // The picture after the refused name is never registered.
  EXPECT_EQ(cg.arc.Index("d.png"), 0);
}

TEST_F(CplCmdLayerTest, AnimationSetUpTakesTheGivenAttributes) {
  // These two close a set-up line, after its values. "anim.stop" writes the reset last, while
  // "scroll.stop" writes it first.
  const Rec reset{0x831E, ""};
  const Rec play{0x831F, Num(1)};
  // A value that is not given writes no record, but an empty one with another behind it is written
  // as 0: "20, , 40" has 0x8312 with 0. Attributes after the fourth are dropped.
  ExpectUnits({
      {"anim = 100", {{0x8310, Num(100)}, reset, play}},
      {"anim = 100, 1, 50, 0",
       {{0x8310, Num(100)}, {0x8312, Num(1)}, {0x8313, Num(50)}, {0x8314, Num(0)}, reset, play}},
      {"animation = 10, on, 30, true, 99",
       {{0x8310, Num(10)}, {0x8312, Num(1)}, {0x8313, Num(30)}, {0x8314, Num(1)}, reset, play}},
      {"anim = 20, 0", {{0x8310, Num(20)}, {0x8312, Num(0)}, reset, play}},
      {"anim = 20, , 40", {{0x8310, Num(20)}, {0x8312, Num(0)}, {0x8313, Num(40)}, reset, play}},
      {"anim", {{0x8310, Num(0)}, reset, play}},
      {"anim.pause", {{0x831F, Num(0)}}},
      {"anim.pause = 1", {{0x831F, Num(0)}}},
      {"anim.play", {{0x831F, Num(1)}}},
      {"anim.stop", {{0x831F, Num(0)}, reset}},
  });
}

TEST_F(CplCmdLayerTest, ScrollSetUpWritesDistancesAsPlainSignedNumbers) {
  const Rec reset{0x832E, ""};
  const Rec play{0x832F, Num(1)};
  // The third and fourth attributes are written as a sign byte and five base-100 digits, not as
  // expressions. The sign is 1 for zero and above, 0 below. 12345 splits into 1, 23 and 45, hence
  // 01 17 2D at the end. The fifth attribute goes to 0x8321, behind the distances, and a sixth is
  // ignored.
  ExpectUnits({
      {"scroll = 10", {{0x8320, Num(10)}, reset, play}},
      {"scroll = 10, 1, -2, 3, 40",
       {{0x8320, Num(10)},
        {0x8322, Num(1)},
        {0x8328, "\x00\x00\x00\x00\x00\x02"s},
        {0x8329, "\x01\x00\x00\x00\x00\x03"s},
        {0x8321, Num(40)},
        reset,
        play}},
      {"scroll = 5, 0, 12345",
       {{0x8320, Num(5)}, {0x8322, Num(0)}, {0x8328, "\x01\x00\x00\x01\x17\x2D"s}, reset, play}},
      {"scroll = 1, 1, 2, 3, 4, 5",
       {{0x8320, Num(1)},
        {0x8322, Num(1)},
        {0x8328, asmb::SignedBaseHundred(2)},
        {0x8329, asmb::SignedBaseHundred(3)},
        {0x8321, Num(4)},
        reset,
        play}},
      {"scroll.pause", {{0x832F, Num(0)}}},
      {"scroll.play = 0", {{0x832F, Num(1)}}},
      {"scroll.stop", {reset, {0x832F, Num(0)}}},
  });
}

TEST_F(CplCmdLayerTest, ScrollDistanceIsTheLeadingNumberCutTowardZero) {
  struct Speed {
    std::string attr;
    std::string bytes;  // sign, then five base-100 digits
  };
  // "-0.5" is cut to 0 before its sign is taken, so the sign byte is 1. "98765px" gives 9, 87 and
  // 65, or 09 57 41. The magnitude is held at 2147483647 on both sides, so the two largest rows
  // differ in the sign byte alone.
  const Speed speeds[] = {
      {"2.9", "\x01\x00\x00\x00\x00\x02"s},
      {"-2.9", "\x00\x00\x00\x00\x00\x02"s},
      {"-0.5", "\x01\x00\x00\x00\x00\x00"s},
      {"%d", "\x01\x00\x00\x00\x00\x00"s},
      {"+7", "\x01\x00\x00\x00\x00\x07"s},
      {"98765px", "\x01\x00\x00\x09\x57\x41"s},
      {"(3)", "\x01\x00\x00\x00\x00\x00"s},
      {"", "\x01\x00\x00\x00\x00\x00"s},
      {"2147483647", "\x01\x15\x2F\x30\x24\x2F"s},
      {"-99999999999", "\x00\x15\x2F\x30\x24\x2F"s},
  };
  for (const Speed& s : speeds) {
    for (const uint16_t op : {uint16_t(0x8328), uint16_t(0x8329)}) {
      const bool dx = op == 0x8328;
      const std::string line = dx ? "scroll = 1, 0, " + s.attr : "scroll = 1, 0, 0, " + s.attr;
      std::vector<Rec> want = {{0x8320, Num(1)}, {0x8322, Num(0)}};
      // The line for the second distance has a 0 in the first one's place, and that 0 is written
      // as a record too.
      if (!dx) want.push_back({0x8328, "\x01\x00\x00\x00\x00\x00"s});
      want.insert(want.end(), {{op, s.bytes}, {0x832E, ""}, {0x832F, Num(1)}});
      ExpectUnits({{line, want}});
    }
  }
}

TEST_F(CplCmdLayerTest, AnimationAndScrollErrors) {
  // Words fail in the places compiled as expressions; the two distances take a leading number or 0
  // instead.
  ExpectErrors({
      {"anim.rewind", kBadMember + "anim.rewind", {}},
      {"animation.Rewind = 1", kBadMember + "animation.Rewind = 1", {}},
      {"anim = (1", kParens, {}},
      {"anim = 100, 1, x", kNotInteger + "x", {{0x8310, Num(100)}, {0x8312, Num(1)}}},
      {"scroll.back", kBadMember + "scroll.back", {}},
      {"scroll = fast", kNotInteger + "fast", {}},
      {"scroll = 10, 1, -2, 3, x",
       kNotInteger + "x",
       {{0x8320, Num(10)},
        {0x8322, Num(1)},
        {0x8328, asmb::SignedBaseHundred(-2)},
        {0x8329, asmb::SignedBaseHundred(3)}}},
  });
}

TEST_F(CplCmdLayerTest, LayerGroups) {
  // The last layer goes into 0x1018 before the record with the first one, and a single number
  // serves as both: "3" writes 3 twice. "lclear" and "lnil" become group commands when they have
  // an attribute; bare, they act as the single-layer members tested above.
  ExpectUnits({
      {"ls.clear = all", {{0x9801, ""}}},
      {"ls.clear = ALL", {{0x9801, ""}}},
      {"layers.clear = all, 5", {{0x9801, ""}}},
      {"lclear = all", {{0x9801, ""}}},
      {"ls.nil = All", {{0x9811, ""}}},
      {"ls.clear = 3", {{0x1018, Num(3)}, {0x9800, Num(3)}}},
      {"lclear = 1, 5", {{0x1018, Num(5)}, {0x9800, Num(1)}}},
      {"ls.clear", {{0x1018, Num(0)}, {0x9800, Num(0)}}},
      {"lnil = 1, 5", {{0x1018, Num(5)}, {0x9810, Num(1)}}},
      {"ls.nil = 4, 9, 12", {{0x1018, Num(9)}, {0x9810, Num(4)}}},
      {"ls.show = 1, 255", {{0x1018, Num(255)}, {0x9820, Num(1)}}},
      {"ls.hide = 2, 5", {{0x1018, Num(5)}, {0x9821, Num(2)}}},
      {"ls.hide = 7", {{0x1018, Num(7)}, {0x9821, Num(7)}}},
      {"ls.clear = %n, %n+2",
       {{0x1018, Expr(asmb::LocalInt(0) + Int(2) + asmb::Op('+'))},
        {0x9800, Expr(asmb::LocalInt(0))}}},
  });
}

TEST_F(CplCmdLayerTest, LayerGroupErrors) {
  // The end of the range is compiled first, so "1, x" leaves nothing while "x, 5" leaves 0x1018
  // with 5. "all" is a word for clear and nil; show and hide try to read it as a number.
  ExpectErrors({
      {"ls.show = all", kNotInteger + "all", {}},
      {"ls.hide = all", kNotInteger + "all", {}},
      {"ls.hide = 1, x", kNotInteger + "x", {}},
      {"ls.hide = x, 5", kNotInteger + "x", {{0x1018, Num(5)}}},
      {"ls.clear = (2", kParens, {}},
      {"ls.foo = 1", kBadMember + "ls.foo = 1", {}},
      {"ls = 1", kBadMember + "ls = 1", {}},
  });
}

}  // namespace cplcmdlayertest
}  // namespace
