#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/ModalDriver.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachinewaittest {

using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;

enum : uint16_t {
  kLoadA = 0x1010, kEvalA = 0x1018, kEvalS = 0x1028, kHalt = 0x1F00,
  kWaitClick = 0x2001, kClickJump = 0x2010, kClickJumpEnabled = 0x2011,
  kWait = 0x2100, kWaitTrack = 0x2112, kWaitScroll = 0x2113, kWaitAnimation = 0x2114,
  kWaitTimer = 0x2115, kInput = 0x2800,
};

class VirtualMachineWaitTest : public testsupport::GameFixture {};

TEST_F(VirtualMachineWaitTest, ClickWaitPassesTheWindowsAnswerOnAfterMovingPastItself) {
  asmb::Program p;
  p.Rec(kWaitClick, Expr(Int(1))).Rec(kWaitClick, Expr(Int(0))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(window.calls, std::vector<std::string>{"mClick 1"});
  EXPECT_EQ(vm.tLine, 1);  // yielded; the window resumes at the next instruction
  vm.Main();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"mClick 1", "mClick 0"}));
  EXPECT_EQ(vm.tLine, 2);

  window.calls.clear();
  window.answer = true;  // a wait that is over at once (skipping): the machine goes on
  Run(p);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"mClick 1", "mClick 0"}));
  EXPECT_EQ(vm.tLine, 2);  // on the halt
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineWaitTest, WaitsHandTheirKindAndValueToTheWindow) {
  struct Case { uint16_t op; int32_t operand; std::string call; };
  const Case cases[] = {
      {kWait, 50, "mWait 0 500000"},  // units of 10 ms, in microseconds
      {kWait, 0, "mWait 0 0"},
      {kWait, -3, "mWait 0 -30000"},
      {kWait, 214748, "mWait 0 2147480000"},
      {kWait, 214749, "mWait 0 -2147477296"},  // 32 bits wrap
      {kWaitTrack, 3, "mWait 2 3"},
      {kWaitScroll, 7, "mWait 3 7"},
      {kWaitAnimation, 255, "mWait 4 255"},
      {kWaitTimer, 1500, "mWait 5 1500"},
  };
  for (const Case& c : cases) {
    window.calls.clear();
    asmb::Program p;
    p.Rec(c.op, Expr(Int(c.operand))).Rec(kHalt);
    Run(p);
    EXPECT_EQ(window.calls, std::vector<std::string>{c.call});
    EXPECT_EQ(vm.tLine, 1);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineWaitTest, WithoutAMainWindowWaitsAreOverAtOnce) {
  Globals::WND = nullptr;
  asmb::Program p;
  p.Rec(kWaitClick, Expr(Int(1))).Rec(kWait, Expr(Int(100))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.tLine, 2);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineWaitTest, ClickJumpIsArmedDisarmedAndReArmedWithItsTarget) {
  asmb::Program arm;
  arm.Rec(kClickJump, Expr(Text("story.txt@next"))).Rec(kHalt);
  Run(arm);
  EXPECT_TRUE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(vm.SNA.ClkJmpTo, "story.txt@next");

  asmb::Program on;
  on.Rec(kClickJumpEnabled, Expr(Int(1))).Rec(kHalt);
  asmb::Program off;
  off.Rec(kClickJumpEnabled, Expr(Int(0))).Rec(kHalt);
  vm.SNA.ClkJmpEnabled = false;  // as the jump itself leaves it
  Run(on);  // switching it on again keeps the target
  EXPECT_TRUE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(vm.SNA.ClkJmpTo, "story.txt@next");

  Run(off);  // off: the target goes too
  EXPECT_FALSE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(vm.SNA.ClkJmpTo, "");
  Run(on);  // armed with an empty target
  EXPECT_TRUE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(vm.SNA.ClkJmpTo, "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineWaitTest, InputWindowKeepsTheTrimmedAnswerAndEndsSkipping) {
  ram.MENU->kNextRead = true;  // a choice-like pause ends skipping (SkpResetNext is on)
  ram.MENU->kAuto = true;      // but not auto mode (SkpResetAuto is off)
  std::string prompt;
  testsupport::ModalDriver driver({[&](platform::DialogWindow& w) {
    prompt = w.StaticText();
    w.PressButton(0);  // the default text accepted as it stands
  }});
  const int32_t answer = vm.cV.vIndex("$answer", true);
  asmb::Program p;
  p.Rec(kEvalS, Expr(Text("名前は？"))).Rec(kLoadA, RawInt(5))
      .Rec(kInput, Expr(Text("  あいうえおかき  ")))
      .Rec(kLoadA, RawInt(0)).Rec(0x1011, RawInt(answer))
      .Rec(0x4010, Expr(asmb::System(0x2800)))  // $answer = &dialog
      .Rec(kHalt);
  Run(p);
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_EQ(prompt, "名前は？");
  EXPECT_EQ(ram.VMAC->Inputed, "あいうえお");
  EXPECT_EQ(vm.cV.vStr[size_t(answer)], "あいうえお");
  EXPECT_FALSE(ram.MENU->kNextRead);
  EXPECT_TRUE(ram.MENU->kAuto);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineWaitTest, OtherSubsOfTheseGroupsAreUndefined) {
  for (const uint16_t op : {0x2000, 0x2002, 0x2012, 0x2101, 0x2110, 0x2111, 0x2116, 0x2801}) {
    EXPECT_EQ(RunAlone(op, Expr(Int(1))), std::vector<std::string>{Undefined(0, op)});
  }
}

}  // namespace virtualmachinewaittest
}  // namespace
