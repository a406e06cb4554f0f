// Loops that wait at every round while the player skips: the real main window passes over
// each wait at once, so the machine never yields, and only the waits themselves tell such a
// loop from an endless one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/PrFiles.h"
#include "support/LoopFixture.h"
#include "support/ScenarioAsm.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace skippedwaitlooptest {

using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;

constexpr int32_t kAdd = 1;
constexpr int32_t kLess = 13;
constexpr int32_t kRounds = 200;

class SkippedWaitLoopTest : public testsupport::LoopFixture {
 protected:
  // A click wait, then the loop through `anchors` anchors (a, or a and b): the first counts
  // the round in %i and waits 10 ms, the last goes back to a while %i < kRounds; a halt.
  asmb::Program WaitingLoop(int anchors, int32_t i) {
    asmb::Program p;
    p.Rec(Opcodes::kWaitClick, asmb::Num(1));
    p.Anchor("main.txt@a").Rec(Opcodes::kAnchor, Expr(Text("main.txt@a")));
    p.Rec(Opcodes::kLoadA, RawInt(kAdd)).Rec(Opcodes::kLoadB, RawInt(i))
        .Rec(Opcodes::kSetInt, Expr(Int(1)));
    p.Rec(Opcodes::kWait, asmb::Num(1));
    if (anchors == 2) {
      p.Rec(Opcodes::kJump, Expr(Text("@b")));
      p.Anchor("main.txt@b").Rec(Opcodes::kAnchor, Expr(Text("main.txt@b")));
    }
    p.Rec(Opcodes::kLoadA, RawInt(kLess)).Rec(Opcodes::kLoadB, RawInt(i))
        .Rec(Opcodes::kIfInt, Expr(Int(kRounds)));
    p.Rec(Opcodes::kJump, Expr(Text("@a"))).Rec(Opcodes::kEndIf).Rec(Opcodes::kHalt);
    return p;
  }
};

// Through two anchors the loop plays all its rounds while the player skips, by Shift or by
// the skip to the next choice, in both forms: every wait the scenario reaches restarts the
// count of jumps to each target, also one that skipping passes over. Through one anchor the
// 65th jump in a row to it is named all the same, as only a yield breaks such a row.
TEST_F(SkippedWaitLoopTest, ALoopThatWaitsAtEveryRoundIsNoLoopWhileThePlayerSkips) {
  struct Case {
    int anchors;
    bool shift;  // else the skip to the next choice
    bool packaged;
  };
  const Case cases[] = {{2, true, false}, {2, true, true},  {2, false, false},
                        {2, false, true}, {1, true, false}, {1, false, true}};
  for (const Case& c : cases) {
    NewRun();
    vm.SNA.InfJmpClear();  // the case before counted its jumps and left its last target
    vm.SNA.InfJmpAnc.clear();
    // A game with a title scenario: a jump into that file would end the skip modes.
    ram.FILE->Title = "title.txt";
    files.IsVKD = c.packaged;
    HoldShift(c.shift);
    ram.MENU->kNextSel = !c.shift;
    const int32_t i = vm.cV.vIndex("%i", true);
    vm.cV.vInt[size_t(i)] = 0;
    Scenario(WaitingLoop(c.anchors, i));
    vm.Main();
    const std::string label = std::to_string(c.anchors) + (c.shift ? " shift" : " next choice") +
                              (c.packaged ? " packaged" : " development");
    if (c.anchors == 1) {
      EXPECT_EQ(errors, std::vector<std::string>{"@a へ無限ループのようです"}) << label;
      EXPECT_EQ(vm.cV.vInt[size_t(i)], 65) << label;
      continue;
    }
    EXPECT_TRUE(errors.empty()) << label << ": " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(vm.cV.vInt[size_t(i)], kRounds) << label;
    EXPECT_EQ(vm.SNA.sMain().Opcode(vm.tLine), Opcodes::kHalt) << label;
  }
}

}  // namespace skippedwaitlooptest
}  // namespace
