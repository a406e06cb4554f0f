/*
 * Runs style opcodes through the virtual machine and checks which fields of the text styles they
 * change. A table pairs sub-opcodes with an operand and a reader for the field; one test adds each
 * sub-opcode to a group's base, runs the result as a small program and reads the field back.
 * Further tests cover the effects beyond that field: running text values, the alignment that
 * follows a direction, and the spread of the default direction to the windows. The last test calls
 * the shared routine directly, without a run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/DefaultStyle.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachinestyletest {

using asmb::Expr;
using asmb::Int;
using platform::Color;

// Ends the assembled programs that are run, since running past the last record is reported as an
// error.
constexpr uint16_t kHalt = 0x1F00;

// One style sub-opcode: its operand and what it must have set.
struct StyleCase {
  uint8_t sub;
  int32_t value;  // an integer, or a colour as 0xRRGGBB
  // Widens the field to int64_t, so that plain integers and packed colours compare with value
  // alike.
  std::function<int64_t(const CSStext&)> field;
};

// Packs the channels in the order of the table's colours: red 0x12, green 0x34 and blue 0x56 give
// 0x123456.
int64_t Rgb(Color c) { return c.Red << 16 | c.Green << 8 | c.Blue; }

const std::vector<StyleCase>& Cases() {
  // Setting the direction (0xC8) also changes AlignV, so a field has to be read right after its
  // own opcode, not once the whole table has run.
  static const std::vector<StyleCase> cases = {
      {0xC0, 40, [](const CSStext& s) { return s.fSize; }},
      {0xC1, 2, [](const CSStext& s) { return s.fStyle; }},
      {0xC2, 0x123456, [](const CSStext& s) { return Rgb(s.fColor); }},
      {0xC3, 0x654321, [](const CSStext& s) { return Rgb(s.fShadow); }},
      {0xC4, -3, [](const CSStext& s) { return s.fSpacing; }},
      {0xC5, 50, [](const CSStext& s) { return s.lHeight; }},
      {0xC6, 2, [](const CSStext& s) { return s.AlignH; }},
      {0xC7, 1, [](const CSStext& s) { return s.AlignV; }},
      {0xC8, 1, [](const CSStext& s) { return s.Dir; }},
      {0xC9, 1, [](const CSStext& s) { return s.lBreak; }},
      {0xD0, 11, [](const CSStext& s) { return s.pLeft; }},
      {0xD1, 12, [](const CSStext& s) { return s.pTop; }},
      {0xD2, 13, [](const CSStext& s) { return s.pRight; }},
      {0xD3, -14, [](const CSStext& s) { return s.pBottom; }},
  };
  return cases;
}

class VirtualMachineStyleTest : public testsupport::GameFixture {
 protected:
  // Returns the latest error text, or an empty string if there is none, so callers compare with
  // "".
  std::string RunOne(uint16_t op, int32_t value) {
    asmb::Program p;
    p.Rec(op, Expr(Int(value))).Rec(kHalt);
    Run(p);
    return errors.empty() ? "" : errors.back();
  }
};

TEST_F(VirtualMachineStyleTest, EveryStyleGroupSetsItsStyle) {
  struct Group { uint16_t base; CSStext* style; TextSequence* seq; };
  const Group groups[] = {
      {0xA100, &screen.LT[0].CSS, &screen.LT[0].Seq},
      {0xA200, &screen.LT[1].CSS, &screen.LT[1].Seq},
      {0xA700, &screen.CSS, nullptr},
  };
  for (const Group& g : groups) {
    for (const StyleCase& c : Cases()) {
      SCOPED_TRACE(testing::Message() << std::hex << g.base + c.sub);
      ASSERT_EQ(RunOne(uint16_t(g.base + c.sub), c.value), "");
      EXPECT_EQ(c.field(*g.style), c.value);
    }
  }
}

TEST_F(VirtualMachineStyleTest, SizeAndColourAlsoRunOnTheTextShadowDoesNot) {
  TextSequence& seq = screen.LT[0].Seq;
  const Color shadowBefore = seq.TmpShadow;
  ASSERT_EQ(RunOne(0xA1C0, 33), "");
  ASSERT_EQ(RunOne(0xA1C2, 0x0000FF), "");
  ASSERT_EQ(RunOne(0xA1C3, 0xFF0000), "");
  EXPECT_EQ(seq.TmpSize, 33);
  EXPECT_EQ(seq.TmpColor, (Color{0, 0, 255}));
  EXPECT_EQ(seq.TmpShadow, shadowBefore);
  // The default style has no text: its size leaves the windows' running values alone.
  ASSERT_EQ(RunOne(0xA7C0, 50), "");
  EXPECT_EQ(seq.TmpSize, 33);
  EXPECT_EQ(screen.LT[0].CSS.fSize, 33);
}

TEST_F(VirtualMachineStyleTest, TheDirectionResetsTheVerticalAlignment) {
  struct Case { std::vector<std::pair<uint16_t, int32_t>> ops; int32_t dir; int32_t alignV; };
  // Direction 1 turns alignment 1 into 0, and direction 5 turns alignment 0 into 2. Each start
  // value differs from the expected one, so a missing reset would show.
  const Case cases[] = {
      {{{0xA1C7, 1}, {0xA1C8, 1}}, 1, 0},
      {{{0xA1C7, 0}, {0xA1C8, 5}}, 5, 2},
      {{{0xA1C8, 1}, {0xA1C7, 2}}, 1, 2},  // an alignment after the direction stands
  };
  for (const Case& c : cases) {
    asmb::Program p;
    for (const auto& [op, v] : c.ops) p.Rec(op, Expr(Int(v)));
    p.Rec(kHalt);
    Run(p);
    EXPECT_EQ(screen.LT[0].CSS.Dir, c.dir);
    EXPECT_EQ(screen.LT[0].CSS.AlignV, c.alignV);
  }
}

TEST_F(VirtualMachineStyleTest, TheDefaultDirectionReachesBothMessageWindows) {
  // The second pair goes back to direction 0, so both windows must follow a change each way.
  for (const auto& [dir, alignV] : {std::pair{1, 0}, std::pair{0, 2}}) {
    ASSERT_EQ(RunOne(0xA7C8, dir), "");
    for (const CSStext* s : {&screen.CSS, &screen.LT[0].CSS, &screen.LT[1].CSS}) {
      EXPECT_EQ(s->Dir, dir);
      EXPECT_EQ(s->AlignV, alignV);
    }
  }
  // No other default field reaches them.
  ASSERT_EQ(RunOne(0xA7C5, 77), "");
  EXPECT_EQ(screen.LT[0].CSS.lHeight, testsupport::DefaultStyle().lHeight);
}

// Layers and buttons hand their own style and text to the same routine.
TEST_F(VirtualMachineStyleTest, TheRoutineServesOtherGroupsAndDecodesNothingForAnUnknownSub) {
  asmb::Program p;
  p.Rec(0x81C0, Expr(Int(45)));
  p.Into(vm.SNA.sMain());
  // The routine takes its operand from the record at tLine, here the 45 assembled above.
  vm.tLine = 0;
  CSStext style = testsupport::DefaultStyle();
  TextSequence seq;
  // These values lie just outside or between the known runs 0xC0 to 0xC9 and 0xD0 to 0xD3.
  for (uint8_t sub : {0xCA, 0xCF, 0xD4, 0xDF, 0xE0, 0xBF}) {
    EXPECT_FALSE(vm.mCoreCSS(sub, style, &seq)) << int(sub);
  }
  EXPECT_EQ(style.fSize, testsupport::DefaultStyle().fSize);
  EXPECT_TRUE(vm.mCoreCSS(0xC0, style, &seq));
  EXPECT_EQ(style.fSize, 45);
  EXPECT_EQ(seq.TmpSize, 45);
  EXPECT_EQ(vm.tLine, 0);  // the caller moves on
}

}  // namespace virtualmachinestyletest
}  // namespace
