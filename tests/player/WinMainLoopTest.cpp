// The presentation loop of the real main window under the test clock: the status rows of
// the steps and ends, the typing run, the waits and the resumes of the scenario machine.

#include <gtest/gtest.h>

#include <string>

#include "files/PrAppPrefs.h"
#include "files/PrText.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/LoopFixture.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace winmainlooptest {

using testsupport::LoopFixture;

class WinMainLoopTest : public LoopFixture {
 protected:
  // The body window's page: `text`, `shown` characters of it already revealed.
  void Page(const std::string& text, int32_t shown) {
    ObjTxtLayer& body = screen.LT[0];
    body.mCLS();
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, text);
    body.TxtPtr = shown;
  }
  // Ticks the running transition through its steps, each when it is due, to its end.
  void RunTransitionToItsEnd() {
    const double rate = loop.TIME.mTickRate / 1000;
    for (int32_t i = 0, steps = loop.TIME.mCntMax; i <= steps; ++i) TickAfter(rate);
  }
  // A scenario standing at a click wait with the cursor, then a halt.
  void ClickWaitThenHalt() {
    Scenario(asmb::Program()
                 .Rec(Opcodes::kWaitClick, asmb::Num(1))
                 .Rec(Opcodes::kHalt));
  }
};

TEST_F(WinMainLoopTest, InitArmsTheTimerAtStatusZeroWithoutARun) {
  EXPECT_TRUE(loop.TIME.Active);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_FALSE(loop.TIME.mRunning);
  EXPECT_EQ(loop.TIME.Framework.Mode(), platform::Timer::kModeMultiple);
  EXPECT_EQ(loop.TIME.Framework.Period(), 1);
  ASSERT_NE(loop.SeqVK, nullptr);

  // Without a screen to size the transition engine by, the engine's failure comes back and
  // the timer stays inactive.
  WinMain bare;
  Globals::SCR = nullptr;
  EXPECT_EQ(bare.Init(), "画像メモリ確保失敗(EffectSeq.Init)");
  EXPECT_FALSE(bare.TIME.Active);
  Globals::SCR = &screen;
}

TEST_F(WinMainLoopTest, AContinuedPageTypesTheRestThenResumesTheMachine) {
  ClickWaitThenHalt();
  ram.TEXT->TextSpeed = 30;
  Page("0123456789", 4);
  screen.LT[0].Vis = true;
  screen.LT[0].VisTxt = true;
  loop.VoicePlayed = true;
  EXPECT_FALSE(loop.mMesText());
  EXPECT_EQ(loop.Status, PresentStatus::Typing);
  EXPECT_EQ(screen.LT[0].TxtAutoLen, 6);
  EXPECT_EQ(loop.TIME.mCntMax, 6);
  EXPECT_EQ(loop.TIME.mTickRate, 60000);
  EXPECT_TRUE(loop.VoicePlayed);  // a continued page keeps it
  for (int32_t step = 1; step <= 6; ++step) {
    TickAfter(59);
    EXPECT_EQ(screen.LT[0].TxtPtr, 4 + step - 1) << "no step before the rate";
    TickAfter(1);
    EXPECT_EQ(screen.LT[0].TxtPtr, 4 + step);
    EXPECT_FALSE(loop.TIME.RefreshMes) << "the tick drew the character";
  }
  EXPECT_EQ(loop.Status, PresentStatus::Typing);
  EXPECT_EQ(vm.tLine, 0);
  TickAfter(60);
  // The end resumed the machine, which stands at its click wait with the cursor.
  EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
  EXPECT_EQ(vm.tLine, 1);
}

TEST_F(WinMainLoopTest, HowAPageIsShown) {
  const struct {
    const char* name;
    int32_t speed;
    int32_t appear;
    bool visible;
    bool shift;
    PresentStatus::Code status;  // right after mMesText
    int32_t typingSteps;  // the run's steps once typing begins
  } cases[] = {
      {"typed after the appear transition", 30, 5, false, false, PresentStatus::MessageAppearing,
       10},
      {"typed at once when already shown", 30, 5, true, false, PresentStatus::Typing, 10},
      {"shown whole at speed 0", 0, 5, false, false, PresentStatus::Idle, 0},
      {"shown whole while skipping", 30, 5, false, true, PresentStatus::Idle, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickWaitThenHalt();
    ram.TEXT->TextSpeed = c.speed;
    ram.TEXT->MesEfx = {c.appear, 10, 0, 0};
    Page("ABCDEFGHIJ", 0);
    screen.LT[0].Vis = c.visible;
    HoldShift(c.shift);
    EXPECT_FALSE(loop.mMesText());
    EXPECT_EQ(loop.Status, c.status);
    EXPECT_TRUE(screen.LT[0].Vis);
    EXPECT_EQ(screen.LT[0].TxtAutoLen, 10);
    if (c.status == PresentStatus::MessageAppearing) {
      RunTransitionToItsEnd();  // the transition's end starts the typing
      EXPECT_EQ(loop.Status, PresentStatus::Typing);
      EXPECT_EQ(loop.TIME.mTickRate, 60000);
    }
    if (c.status == PresentStatus::Idle) {
      EXPECT_EQ(screen.LT[0].TxtPtr, 9);
      EXPECT_EQ(loop.TIME.mCntMax, 0);
    } else {
      EXPECT_EQ(loop.TIME.mCntMax, c.typingSteps);
    }
    HoldShift(false);
  }
}

// A page far longer than its window is typed up to its last character that shows: the
// cursor comes one step after it, and one click goes on past the page. A page continued
// after that has nothing left to type.
TEST_F(WinMainLoopTest, APageLongerThanItsWindowIsTypedOnlyAsFarAsItShows) {
  const struct {
    const char* name;
    int32_t dir;
    const char* frame;
    int32_t appear;  // the appear transition's effect, 0 for none
  } cases[] = {
      {"horizontal", 0, "f:60,40", 0},
      {"vertical after the appear transition", 1, "f:40,44", 5},
  };
  std::string text;
  for (int i = 0; i < 120; ++i) text += "■";
  ObjTxtLayer& body = screen.LT[0];
  ASSERT_EQ(screen.Cur.Construct(8), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario(asmb::Program()
                 .Rec(Opcodes::kWaitClick, asmb::Num(1))
                 .Rec(Opcodes::kWaitClick, asmb::Num(0))
                 .Rec(Opcodes::kHalt));
    ram.TEXT->TextSpeed = 30;
    ram.TEXT->MesEfx = {c.appear, 10, 0, 0};
    body.EzBGFile = c.frame;
    ASSERT_EQ(body.mNew(), "");
    body.Left = 2;
    body.Top = 2;
    body.CSS.Dir = c.dir;
    body.CSS.fSize = 12;
    body.CSS.lHeight = 14;
    body.Seq.TmpSize = 12;
    Page(text, 0);
    EXPECT_FALSE(loop.mMesText());
    if (c.appear != 0) RunTransitionToItsEnd();
    ASSERT_EQ(loop.Status, 50);
    const int32_t steps = loop.TIME.mCntMax;
    ASSERT_GT(steps, 1);
    ASSERT_LT(size_t(steps), body.Seq.Char.size()) << "the hidden lines are not typed";
    EXPECT_TRUE(body.Shows(body.Seq.Char[size_t(steps - 1)])) << "the last step types";
    for (size_t k = size_t(steps); k < body.Seq.Char.size(); ++k) {
      ASSERT_FALSE(body.Shows(body.Seq.Char[k])) << "character " << k << " shows";
    }
    EXPECT_EQ(body.TxtAutoLen, steps);

    for (int32_t step = 0; step < steps; ++step) TickAfter(60);
    EXPECT_EQ(loop.Status, 50);
    TickAfter(60);
    EXPECT_EQ(loop.Status, 59) << "the cursor waits one step after the last shown character";
    EXPECT_EQ(vm.tLine, 1);
    loop.UsrClickLeft();
    EXPECT_EQ(loop.Status, 58) << "one click went on past the page";
    EXPECT_EQ(vm.tLine, 2);

    // The page continued by a further line: what it adds stands beyond the window.
    ClickWaitThenHalt();
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, "■■");
    EXPECT_FALSE(loop.mMesText());
    EXPECT_EQ(body.TxtAutoLen, 0);
    EXPECT_EQ(loop.TIME.mCntMax, 0);
    TickAfter(60);
    EXPECT_EQ(loop.Status, 59);
  }
}

// A page typed to its end, or shown whole by a click while it types, is the picture that a
// redraw of the screen makes of it: each character is drawn once, also the one the typing
// stood on and the last one, over which the run's final step passes.
TEST_F(WinMainLoopTest, ARevealedPageIsThePictureARedrawMakes) {
  const struct {
    const char* name;
    int32_t stepsBeforeClick;  // -1: no click
  } cases[] = {{"typed to its end", -1}, {"shown whole by a click", 2}};
  ObjTxtLayer& body = screen.LT[0];
  body.EzBGFile = "f:60,24";
  ASSERT_EQ(body.mNew(), "");
  body.Left = body.Top = 2;
  body.CSS.fSize = 12;
  body.CSS.lHeight = 14;
  ram.TEXT->TextSpeed = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario(asmb::Program().Rec(Opcodes::kWaitClick, asmb::Num(0)).Rec(Opcodes::kHalt));
    body.Seq.TmpSize = 12;
    Page("森の奥。", 0);
    body.Vis = false;
    EXPECT_FALSE(loop.mMesText());
    for (int32_t step = 0; step < c.stepsBeforeClick; ++step) TickAfter(20);
    if (c.stepsBeforeClick >= 0) {
      ASSERT_EQ(loop.Status, PresentStatus::Typing);
      loop.UsrClickLeft();
    }
    for (int i = 0; i < 10 && loop.Status == PresentStatus::Typing; ++i) TickAfter(20);
    ASSERT_EQ(loop.Status, PresentStatus::ClickWait);
    const platform::Picture& shown = Globals::MGW;
    const platform::Picture revealed = shown.Copy(0, 0, shown.Width(), shown.Height());
    screen.RefTxt(Globals::MGW, true);
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) differing += shown.Pixel(x, y) != revealed.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(WinMainLoopTest, ShiftDuringTypingShowsTheRestAndEndsTheRun) {
  ClickWaitThenHalt();
  ram.TEXT->TextSpeed = 10;
  Page("ABCDEF", 0);
  screen.LT[0].Vis = true;
  loop.mMesText();
  TickAfter(20);
  EXPECT_EQ(screen.LT[0].TxtPtr, 1);
  HoldShift(true);
  TickAfter(20);
  EXPECT_EQ(screen.LT[0].TxtPtr, 5);
  // The click wait that followed goes on at once while Shift is held.
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_EQ(vm.tLine, 1);
}

TEST_F(WinMainLoopTest, AClickEndsTheClickWaitAndResumesTheMachine) {
  Scenario(asmb::Program()
               .Rec(Opcodes::kWaitClick, asmb::Num(1))
               .Rec(Opcodes::kWaitClick, asmb::Num(0))
               .Rec(Opcodes::kHalt));
  screen.LT[0].Vis = true;
  vm.Main();
  EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
  EXPECT_TRUE(loop.TIME.mRunning);
  loop.UsrClickLeft();
  EXPECT_EQ(loop.Status, PresentStatus::ClickWait);  // the next click wait, without cursor: no run
  EXPECT_EQ(vm.tLine, 2);
  loop.UsrClickLeft();
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_EQ(vm.tLine, 2);  // at the halt
}

TEST_F(WinMainLoopTest, WaitsByKind) {
  const struct {
    int32_t kind;
    int32_t value;
    bool answer;
    PresentStatus::Code status;
  } cases[] = {
      // A silent track: nothing at all, not even the status.
      {2, 1, true, PresentStatus::Restoring},
      {3, 4, false, PresentStatus::ScrollWait},
      {4, 4, false, PresentStatus::AnimationWait},
      {5, 100, false, PresentStatus::MachineTimerWait},
      {6, 200, false, PresentStatus::BeforeMovie},
      {7, 200, false, PresentStatus::AfterMovie},
      {0, 50000, false, PresentStatus::TimedWait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    loop.Status = PresentStatus::Restoring;  // a status no wait sets
    EXPECT_EQ(loop.mWait(c.kind, c.value), c.answer);
    EXPECT_EQ(loop.Status, c.status);
    if (!c.answer) {
      EXPECT_EQ(loop.WaitStatus, c.value);
      EXPECT_TRUE(loop.TIME.mInfinite);
    }
  }
}

TEST_F(WinMainLoopTest, ATimedWaitEndsOnceItsTimeHasPassed) {
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  EXPECT_FALSE(loop.mWait(0, 50000));
  RunFor(50);
  EXPECT_EQ(loop.Status, PresentStatus::TimedWait) << "exactly the time is not yet past it";
  RunFor(1);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_FALSE(loop.TIME.mRunning);
  // mWait(0, 0) ends at the first step.
  EXPECT_FALSE(loop.mWait(0, 0));
  RunFor(1);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
}

TEST_F(WinMainLoopTest, ATimedWaitWhileShiftIsHeldGoesOnAndItsStepsDoNothing) {
  HoldShift(true);
  EXPECT_TRUE(loop.mWait(0, 1000));
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_EQ(loop.WaitStatus, 1000);
  EXPECT_TRUE(loop.TIME.mRunning);
}

TEST_F(WinMainLoopTest, LayerWaitsEndWhenTheLayerStandsStill) {
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  screen.Lay[4].Ar.Ena = true;
  screen.Lay[4].Ar.Looping = true;  // the layer's own step keeps it scrolling
  loop.mWait(3, 4);
  RunFor(5);
  EXPECT_EQ(loop.Status, PresentStatus::ScrollWait);
  HoldShift(true);
  screen.Lay[4].Ar.Ena = false;
  RunFor(5);
  EXPECT_EQ(loop.Status, PresentStatus::ScrollWait) << "not tested while Shift is held";
  HoldShift(false);
  RunFor(1);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
}

TEST_F(WinMainLoopTest, TheMachineTimerWaitComparesMilliseconds) {
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  vm.ySec = int32_t(kStart / 1000);
  loop.mWait(5, 30);
  RunFor(30);
  EXPECT_EQ(loop.Status, PresentStatus::MachineTimerWait);
  RunFor(1);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
}

// The mark keeps only the low 32 bits of the clock's milliseconds, as "&timer" does; the wait
// measures the same wrapped difference, also after 24.9 and 49.7 days of running.
TEST_F(WinMainLoopTest, TheMachineTimerWaitLastsItsTimeAcrossTheClocksWrap) {
  constexpr double k2p31 = 2147483648.0, k2p32 = 4294967296.0;
  const struct {
    const char* when;
    double markMs;  // the clock when the timer was reset
  } cases[] = {
      {"an hour in", 3600000},
      {"the wait crosses 2^31 ms", k2p31 - 10},
      {"well past 2^31 ms", k2p31 + 5000},
      {"the wait crosses 2^32 ms", k2p32 - 10},
      {"past 2^32 ms", k2p32 + 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    Scenario(asmb::Program().Rec(Opcodes::kHalt));
    platform::TestClock::Set(c.markMs * 1000);
    vm.ySec = VirtualMachine::TimerNow();
    loop.mWait(5, 30);
    RunFor(30);
    EXPECT_EQ(loop.Status, PresentStatus::MachineTimerWait) << "not over before its 30 ms";
    EXPECT_EQ(vm.TimerElapsed(), 30);
    RunFor(1);
    EXPECT_EQ(loop.Status, PresentStatus::Idle);
  }
}

TEST_F(WinMainLoopTest, AutoModeClickWaitsWaitByTheirRule) {
  const struct {
    bool asLength;
    int32_t extra;
    int32_t length;
    int64_t micro;
  } cases[] = {
      {true, 10, 25, 1400000},
      {false, 10, 25, 1200000},
      // Far beyond 32 bits of microseconds: the wait must neither wrap nor end early.
      {true, 0, 60000, 2400000000LL},
  };
  ram.MENU->kAuto = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.micro);
    ram.MENU->SkpAutoAsLen = c.asLength;
    ram.MENU->SkpAutoWait = c.extra;
    screen.LT[0].TxtAutoLen = c.length;
    EXPECT_FALSE(loop.mClick(true));
    EXPECT_EQ(loop.Status, PresentStatus::TimedWait);
    EXPECT_EQ(loop.WaitStatus, c.micro);
  }
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  TickAfter(1000000);
  EXPECT_EQ(loop.Status, PresentStatus::TimedWait);
  TickAfter(2400000000.0 / 1000);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
}

TEST_F(WinMainLoopTest, AutoModeGoesOnAtOnceWhenTheVoiceWasHeard) {
  ram.MENU->kAuto = true;
  loop.VoicePlayed = true;
  EXPECT_TRUE(loop.mClick(true));
  EXPECT_FALSE(loop.VoicePlayed);
  EXPECT_FALSE(loop.mClick(true));  // the next page waits again
}

TEST_F(WinMainLoopTest, ClickWaitsOutsideAutoMode) {
  EXPECT_FALSE(loop.mClick(false));
  EXPECT_EQ(loop.Status, PresentStatus::ClickWait);
  EXPECT_FALSE(loop.TIME.mRunning);
  ram.MENU->kNextRead = true;
  EXPECT_TRUE(loop.mClick(true));
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
}

// The cursor steps once a frame time, and never faster than a screen refreshes: a frame time
// of 0 or below would keep a core busy through the whole wait.
TEST_F(WinMainLoopTest, ACursorClickWaitStepsNoFasterThanAScreenRefreshes) {
  struct Case {
    int32_t interval;
    double micro;
  };
  for (const Case c : {Case{-5, 16000}, Case{0, 16000}, Case{1, 16000}, Case{8, 80000}}) {
    SCOPED_TRACE(c.interval);
    screen.Cur.Interval = c.interval;
    EXPECT_FALSE(loop.mClick(true));
    EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
    EXPECT_TRUE(loop.TIME.mRunning);
    EXPECT_EQ(loop.TIME.mTickRate, c.micro);
  }
}

TEST_F(WinMainLoopTest, ClickingWhileSkippingInAutoModeDoesNotStall) {
  // The auto wait of a page; then skipping is switched on and its steps hand the state to the
  // click, which ends auto mode. The click wait that replaces the wait goes on at once while
  // skipping, and the machine must run on rather than stand behind an empty run.
  Scenario(asmb::Program()
               .Rec(Opcodes::kWaitClick, asmb::Num(1))
               .Rec(Opcodes::kWaitClick, asmb::Num(1))
               .Rec(Opcodes::kHalt));
  ram.MENU->kAuto = true;
  vm.Main();
  ASSERT_EQ(loop.Status, PresentStatus::TimedWait);
  ASSERT_EQ(vm.tLine, 1);
  ram.MENU->kNextRead = true;
  RunFor(2);
  EXPECT_FALSE(ram.MENU->kAuto);
  EXPECT_EQ(vm.tLine, 2);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
}

TEST_F(WinMainLoopTest, TheChoiceBlinksThenResumesWithTheChosenId) {
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  controls.SelB.resize(2);
  controls.SelB[0].Ena = true;
  controls.SelB[1].Ena = true;
  controls.SelB[1].ID = 42;
  ram.SCRN->SelBlink = 2;
  loop.Status = PresentStatus::Choice;
  controls.SelBIndex = 1;
  loop.UIClick();
  EXPECT_EQ(loop.Status, PresentStatus::ChoiceBlink);
  EXPECT_EQ(loop.TIME.mCntMax, 3);
  RunFor(400);
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_EQ(controls.SelBIndex, 42);
  EXPECT_TRUE(controls.SelB.empty());
}

TEST_F(WinMainLoopTest, TheEndOfTheButtonTransitionOpensTheChoiceWithoutResuming) {
  Scenario(asmb::Program().Rec(Opcodes::kWaitClick, asmb::Num(1)).Rec(Opcodes::kHalt));
  loop.Status = PresentStatus::ChoiceAppearing;
  loop.mDrawStart(3, Globals::MGW, screen.GWDraw, 10);
  RunTransitionToItsEnd();
  EXPECT_EQ(loop.Status, PresentStatus::Choice);
  EXPECT_EQ(controls.SelBIndex, -1);
  EXPECT_EQ(vm.tLine, 0);
}

TEST_F(WinMainLoopTest, HidingTheMessageWindows) {
  EXPECT_TRUE(loop.mMesHide());  // nothing shown: nothing changes
  loop.Status = PresentStatus::Restoring;  // a status the hide does not set
  screen.LT[0].Vis = true;
  EXPECT_TRUE(loop.mMesHide());
  EXPECT_EQ(loop.Status, PresentStatus::Idle);
  EXPECT_FALSE(screen.LT[0].Vis);
  // With a hide transition the windows go at its end, which resumes the machine.
  Scenario(asmb::Program().Rec(Opcodes::kWaitClick, asmb::Num(0)).Rec(Opcodes::kHalt));
  ram.TEXT->MesEfx = {0, 0, 4, 10};
  screen.LT[0].Vis = true;
  screen.LT[1].Vis = true;
  EXPECT_FALSE(loop.mMesHide());
  EXPECT_EQ(loop.Status, PresentStatus::MessageHiding);
  RunTransitionToItsEnd();
  EXPECT_FALSE(screen.LT[1].Vis);
  EXPECT_EQ(loop.Status, PresentStatus::ClickWait);
}

TEST_F(WinMainLoopTest, NothingRunsWhileQuitting) {
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  loop.mWait(0, 0);
  App::Qing = true;
  RunFor(5);
  EXPECT_EQ(loop.Status, PresentStatus::TimedWait);
  loop.t1End(20);
  EXPECT_EQ(loop.Status, PresentStatus::TimedWait);
  App::Qing = false;
}

}  // namespace winmainlooptest
}  // namespace
