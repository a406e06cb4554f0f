// The main window on the real clock and the platform's timer: the event loop's ticks carry a
// timed wait to its end and into the click wait, and a paused timer holds the game.

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/GameWindow.h"
#include "player/PresentStatus.h"
#include "support/LoopFixture.h"
#include "support/ModalDriver.h"
#include "ui/WinCancelClose.h"
#include "vm/Opcodes.h"

namespace {
namespace winmainlivetest {

class WinMainLiveTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    platform::TestClock::Release();
    loop.CreateControls();
    screen.LT[0].Vis = true;
  }
  // Lets the event loop run until the status is reached or a generous time has passed, so
  // that a slow machine still passes.
  bool RunUntil(PresentStatus::Code status) {
    for (int i = 0; i < 200 && loop.Status != status; ++i) {
      platform::Application::RunEventsFor(10);
    }
    return loop.Status == status;
  }
};

TEST_F(WinMainLiveTest, TheTimerOfTheEventLoopEndsAWaitAndResumesTheMachine) {
  Scenario(asmb::Program()
               .Rec(Opcodes::kWait, asmb::Num(2))
               .Rec(Opcodes::kWaitClick, asmb::Num(1))
               .Rec(Opcodes::kHalt));
  vm.Main();
  ASSERT_EQ(loop.Status, PresentStatus::TimedWait);
  EXPECT_TRUE(RunUntil(PresentStatus::ClickWaitCursor));
  EXPECT_EQ(vm.tLine, 2);
}

TEST_F(WinMainLiveTest, APausedTimerHoldsTheWaitUntilResumed) {
  Scenario(asmb::Program().Rec(Opcodes::kWait, asmb::Num(1)).Rec(Opcodes::kWaitClick, asmb::Num(0))
               .Rec(Opcodes::kHalt));
  vm.Main();
  loop.PauseTimer();
  platform::Application::RunEventsFor(60);
  EXPECT_EQ(loop.Status, PresentStatus::TimedWait);
  loop.ResumeTimer();
  EXPECT_TRUE(RunUntil(PresentStatus::ClickWait));
}

// A dialog leaves the window inactive where nothing hands the activation back, and an inactive
// window stops the game clock: a load chosen in the file dialog would then wait for a click
// before its fade ran, a timed wait likewise.
TEST_F(WinMainLiveTest, TheGameGoesOnAfterADialogWithoutAnyInput) {
  loop.OpenWindow();
  ASSERT_NE(loop.Window(), nullptr);
  loop.Window()->Show();
  platform::Application::RunEventsFor(20);
  ASSERT_TRUE(loop.TIME.Active);
  testsupport::ModalDriver user({[](platform::DialogWindow& w) {
    w.PressButton(WinCancelClose::kCancel);
  }});
  {
    WinCancelClose question;
    question.ShowModal();
  }
  ASSERT_EQ(user.Shown(), 1u);
  Scenario(asmb::Program().Rec(Opcodes::kWait, asmb::Num(1)).Rec(Opcodes::kWaitClick, asmb::Num(0))
               .Rec(Opcodes::kHalt));
  vm.Main();
  EXPECT_TRUE(RunUntil(PresentStatus::ClickWait));
  EXPECT_TRUE(loop.TIME.Active);
}

}  // namespace winmainlivetest
}  // namespace
