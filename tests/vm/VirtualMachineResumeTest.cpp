// A resume of the machine asked for from inside its own run is never run recursively: it is
// kept and met by the running loop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {

// A window whose display commands resume the machine from inside themselves, as a timer run
// stopped by a handler the machine called would: the click wait's own state ends at once
// (it still yields), and the wait asks for a resume but lets the machine go on.
class ResumingWindow : public testsupport::RecordingWindow {
 public:
  bool mClick(bool cursor) override {
    Call("mClick " + std::to_string(cursor));
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (resumeFromClick) Globals::CPU->Main();
    --depth;
    return false;
  }
  bool mWait(int32_t kind, int32_t value) override {
    Call("mWait " + std::to_string(kind) + " " + std::to_string(value));
    Globals::CPU->Main();
    return true;
  }
  bool resumeFromClick = true;
  int depth = 0;
  int maxDepth = 0;
};

class VirtualMachineResumeTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Globals::WND = &resuming;
  }
  ResumingWindow resuming;
};

TEST_F(VirtualMachineResumeTest, AYieldWhoseStateEndedInsideItRunsOnInTheSameLoop) {
  Run(asmb::Program()
          .Rec(Opcodes::kWaitClick, asmb::Num(1))
          .Rec(Opcodes::kWaitClick, asmb::Num(0))
          .Rec(Opcodes::kHalt));
  EXPECT_EQ(resuming.calls, (std::vector<std::string>{"mClick 1", "mClick 0"}));
  EXPECT_EQ(resuming.maxDepth, 1) << "never entered recursively";
  EXPECT_EQ(vm.tLine, 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineResumeTest, ARequestFromAnInstructionThatWentOnDoesNotSkipTheNextYield) {
  resuming.resumeFromClick = false;
  Run(asmb::Program()
          .Rec(Opcodes::kWait, asmb::Num(1))
          .Rec(Opcodes::kWaitClick, asmb::Num(1))
          .Rec(Opcodes::kHalt));
  EXPECT_EQ(resuming.calls, (std::vector<std::string>{"mWait 0 10000", "mClick 1"}));
  EXPECT_EQ(vm.tLine, 2) << "the machine stands behind its click wait";
  // The next resume, from outside, goes on from there.
  vm.Main();
  EXPECT_EQ(vm.tLine, 2);
}

}  // namespace
