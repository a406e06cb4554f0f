// The click dispatch, the choice's keyboard highlight, the key and pointer handlers and the
// pause of the step timer, on the real main window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/PrAppPrefs.h"
#include "platform/Application.h"
#include "player/PresentStatus.h"
#include "screen/ButtonState.h"
#include "support/ButtonSheet.h"
#include "support/LoopFixture.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {
namespace winmaininputtest {

using testsupport::LoopFixture;

class WinMainInputTest : public LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    // The machine stands before a click wait without cursor: a resume shows as status 58.
    Scenario(asmb::Program().Rec(Opcodes::kWaitClick, asmb::Num(0)).Rec(Opcodes::kHalt));
  }
  void Buttons(const std::vector<bool>& enabled) {
    controls.SelB.clear();
    controls.SelB.resize(enabled.size());
    for (size_t i = 0; i < enabled.size(); ++i) controls.SelB[i].Ena = enabled[i];
  }
  // An endless run at the status, as the waits start.
  void Stand(PresentStatus::Code status) {
    loop.Status = status;
    loop.TIME.Start(1, 0, true);
  }
  // A shown menu button that saves as, with saving allowed, its cell at (10, 10) to (29, 19);
  // its hover mask hits the cell's left half.
  void AddSaveAsMenuButton() {
    ram.MENU->SaveEnabled = true;
    ObjSelButton& button = controls.MenB.emplace_back();
    button.OffBG = testsupport::ButtonSheet(20, 10);
    ASSERT_EQ(button.Construct(), "");
    button.Pos.Left = 10;
    button.Pos.Top = 10;
    button.MnCmd = PrMenuItem::kCmdSaveAs;
  }
};

TEST_F(WinMainInputTest, AClickActsByTheStatus) {
  const struct {
    const char* name;
    PresentStatus::Code status;
    bool auto_;
    bool nextRead;
    bool bodyVisible;
    PresentStatus::Code statusAfter;
    bool resumed;
    bool autoAfter;
    bool nextReadAfter;
    bool autoWait = false;  // the timed wait is auto mode's own, in place of a click wait
  } cases[] = {
      {"click wait without cursor resumes directly", PresentStatus::ClickWait, false, false, true,
       PresentStatus::ClickWait, true, false, false},
      {"click wait with cursor ends its run", PresentStatus::ClickWaitCursor, false, false, true,
       PresentStatus::ClickWait, true, false, false},
      {"a millisecond wait ends too", PresentStatus::MachineTimerWait, false, false, true,
       PresentStatus::ClickWait, true, false, false},
      {"a hidden body window is only shown again", PresentStatus::ClickWaitCursor, false, false,
       false, PresentStatus::ClickWaitCursor, false, false, false},
      {"a timed wait ignores the click", PresentStatus::TimedWait, false, false, true,
       PresentStatus::TimedWait, false, false, false},
      {"an auto wait becomes a click wait", PresentStatus::TimedWait, true, false, true,
       PresentStatus::ClickWaitCursor, false, false, false, true},
      {"the scenario's timed wait goes on, auto mode ends", PresentStatus::TimedWait, true,
       false, true, PresentStatus::TimedWait, false, false, false},
      {"a transition goes on, auto mode ends", PresentStatus::Transition, true, false, true,
       PresentStatus::Transition, false, false, false},
      {"a scroll wait goes on, skip ends", PresentStatus::ScrollWait, false, true, true,
       PresentStatus::ScrollWait, false, false, false},
      {"skip read text ends and the run with it", PresentStatus::ClickWaitCursor, false, true,
       true, PresentStatus::ClickWait, true, false, false},
      {"auto mode ends at a click wait", PresentStatus::ClickWaitCursor, true, false, true,
       PresentStatus::ClickWaitCursor, false, false, false},
      // Elsewhere a click in auto mode only ends it: what stands goes on as it would.
      {"a millisecond wait goes on, auto mode ends", PresentStatus::MachineTimerWait, true,
       false, true, PresentStatus::MachineTimerWait, false, false, false},
      {"a chosen button blinks on, auto mode ends", PresentStatus::ChoiceBlink, true, false,
       true, PresentStatus::ChoiceBlink, false, false, false},
      {"the pause before a movie goes on, auto mode ends", PresentStatus::BeforeMovie, true,
       false, true, PresentStatus::BeforeMovie, false, false, false},
      {"the pause after a movie goes on, auto mode ends", PresentStatus::AfterMovie, true, false,
       true, PresentStatus::AfterMovie, false, false, false},
      // A sound wait is ended by the click, and auto mode stays on: the machine's next click
      // wait is auto mode's wait.
      {"a sound wait ends, auto mode stays", PresentStatus::TrackWait, true, false, true,
       PresentStatus::TimedWait, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vm.tLine = 0;
    ram.MENU->kAuto = c.auto_;
    ram.MENU->kNextRead = c.nextRead;
    screen.LT[0].Vis = c.bodyVisible;
    Stand(c.status);
    loop.WaitIsAuto = c.autoWait;
    loop.UIClick();
    EXPECT_EQ(loop.Status, c.statusAfter);
    EXPECT_EQ(vm.tLine, c.resumed ? 1 : 0);
    EXPECT_EQ(ram.MENU->kAuto, c.autoAfter);
    EXPECT_EQ(ram.MENU->kNextRead, c.nextReadAfter);
  }
}

TEST_F(WinMainInputTest, TheClickJumpWinsOverTheStatus) {
  Scenario(asmb::Program()
               .Rec(Opcodes::kHalt)
               .Anchor("@there")
               .Rec(Opcodes::kWaitClick, asmb::Num(1))
               .Rec(Opcodes::kHalt));
  vm.SNA.ClkJmpEnabled = true;
  vm.SNA.ClkJmpTo = "@there";
  Stand(PresentStatus::Typing);
  loop.UIClick();
  EXPECT_FALSE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(vm.tLine, 2);
  EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
}

TEST_F(WinMainInputTest, APressedMenuButtonRunsItsCommandAndClearsBothFlags) {
  controls.MenB.resize(1);
  controls.MenB[0].MnCmd = PrMenuItem::kCmdMesRect;
  screen.LT[0].Vis = true;
  controls.MenBIndex = 0;
  controls.ControlPushed = true;
  controls.ControlOvered = true;
  Stand(PresentStatus::ClickWaitCursor);
  loop.UIClick();
  EXPECT_FALSE(screen.LT[0].Vis) << "the button's command hid the message window";
  EXPECT_FALSE(controls.ControlPushed);
  EXPECT_FALSE(controls.ControlOvered);
  EXPECT_EQ(vm.tLine, 0);
}

// A button choice fades in with the menu buttons as the running machine drew them: nothing is
// available while it runs. Once the choice is open, saving is, and a save-as button shows its
// normal face on the screen picture, as a press on it would save.
TEST_F(WinMainInputTest, AnOpenChoiceDrawsAnAvailableMenuButtonPressable) {
  using testsupport::Argb;
  using testsupport::kSheetColours;
  AddSaveAsMenuButton();
  loop.Status = PresentStatus::Idle;
  controls.mStartSelB(0, 0);
  EXPECT_EQ(screen.GWDraw.Pixel(12, 12), Argb(kSheetColours[ButtonState::Disabled]));
  RunFor(100);
  ASSERT_EQ(loop.Status, PresentStatus::Choice);
  EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[ButtonState::Normal]));
}

// A line choice opens at once, with no run whose end would bring the menus up to date after
// it: whatever resumed the machine, the menu buttons painted with the choice are those of the
// open choice. A mouse release refreshes the menus before its click resumes the machine, and a
// run that handed the thread to the event loop goes on from there with no refresh after it;
// the click that ends a cursor's run is followed by the refresh of that run's end.
TEST_F(WinMainInputTest, ALineChoiceDrawsAnAvailableMenuButtonPressableHoweverTheMachineWentOn) {
  using testsupport::Argb;
  using testsupport::kSheetColours;
  enum Resume { kMouseRelease, kFromTheEventLoop, kCursorClick };
  const struct {
    const char* name;
    Resume resume;
  } cases[] = {
      {"a mouse release at a click wait without cursor", kMouseRelease},
      {"a run resumed from the event loop", kFromTheEventLoop},
      {"a click ending the cursor's run", kCursorClick},
  };
  const double slice = VirtualMachine::SliceMicros;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controls.MenB.clear();
    AddSaveAsMenuButton();
    asmb::Program p;
    if (c.resume == kFromTheEventLoop) {
      p.Rec(Opcodes::kClickJumpEnabled, asmb::Num(0));  // no yield, but a look at the clock
    } else {
      p.Rec(Opcodes::kWaitClick, asmb::Num(c.resume == kCursorClick ? 1 : 0));
    }
    // One line, without a caption: a choice without items would not open.
    Scenario(p.Rec(Opcodes::kNewChoiceLine).Rec(Opcodes::kChooseLine).Rec(Opcodes::kHalt));
    loop.Status = PresentStatus::Idle;
    screen.LT[0].Vis = true;
    // The body window holds the line, away from the menu button.
    screen.LT[0].Frame.pRaw = platform::Picture::Create(400, 100, platform::Color{});
    screen.LT[0].Left = 100;
    screen.LT[0].Top = 300;
    // The test clock stands still: any run is past a slice below zero.
    if (c.resume == kFromTheEventLoop) VirtualMachine::SliceMicros = -1;
    vm.Main();
    VirtualMachine::SliceMicros = slice;
    if (c.resume == kFromTheEventLoop) {
      // A timer switched off would hold the run: the events below would never resume it.
      ASSERT_TRUE(loop.TIME.Framework.Enabled());
      ASSERT_TRUE(vm.Paused());
      for (int turn = 0; turn < 1000 && vm.Paused(); ++turn) {
        platform::Application::WaitForEvents();
      }
    } else {
      loop.WindowMouseDown(loop.GWX + 50, loop.GWY + 40, false);
      loop.WindowMouseUp(loop.GWX + 50, loop.GWY + 40);
    }
    ASSERT_EQ(loop.Status, PresentStatus::Choice);
    EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[ButtonState::Normal]))
        << "drawn greyed at the open choice";
    loop.WindowMouseDown(loop.GWX + 12, loop.GWY + 12, false);
    EXPECT_TRUE(controls.ControlPushed) << "the press missed the button";
    EXPECT_EQ(Globals::MGW.Pixel(12, 12), Argb(kSheetColours[ButtonState::Pressed]));
    controls.ControlPushed = false;
    controls.SelbDeleteAll();
  }
}

TEST_F(WinMainInputTest, AnInactiveWindowIgnoresTheClickAndKeepsTheFlags) {
  loop.Active = false;
  controls.ControlPushed = true;
  ram.MENU->kNextRead = true;
  Stand(PresentStatus::ClickWaitCursor);
  loop.UIClick();
  EXPECT_TRUE(controls.ControlPushed);
  EXPECT_TRUE(ram.MENU->kNextRead);
  EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
}

TEST_F(WinMainInputTest, AClickInAChoiceNeedsAHighlight) {
  Buttons({true, true});
  loop.Status = PresentStatus::Choice;
  controls.SelBIndex = -1;
  loop.UIClick();
  EXPECT_EQ(loop.Status, PresentStatus::Choice);
  controls.SelBIndex = 0;
  ram.SCRN->SelBlink = 1;
  loop.UIClick();
  EXPECT_EQ(loop.Status, PresentStatus::ChoiceBlink);
  EXPECT_EQ(loop.TIME.mCntMax, 1);
}

TEST_F(WinMainInputTest, TheHighlightCyclesThroughEnabledButtonsAndNone) {
  const struct {
    std::vector<bool> enabled;
    int32_t from;
    int32_t step;
    int32_t to;
  } cases[] = {
      {{true, true, true}, -1, 1, 0},  {{true, true, true}, 2, 1, -1},
      {{true, true, true}, -1, -1, 2}, {{true, true, true}, 0, -1, -1},
      {{true, false, true}, 0, 1, 2},  {{false, false, false}, -1, 1, -1},
      {{false, false, false}, -1, -1, -1}, {{}, -1, 1, -1},
      {{}, -1, -1, -1},                {{true, true, true}, 1, 0, 1},
  };
  for (const auto& c : cases) {
    Buttons(c.enabled);
    controls.SelBIndex = c.from;
    loop.UICursorToSel(c.step);
    EXPECT_EQ(controls.SelBIndex, c.to) << c.from << " step " << c.step;
  }
}

TEST_F(WinMainInputTest, AcceleratorKeysHighlightTheLowestMatch) {
  Buttons({true, true, true});
  controls.SelB[0].AccKey = 97;
  controls.SelB[1].AccKey = 98;
  controls.SelB[2].AccKey = 97;
  loop.Status = PresentStatus::Choice;
  EXPECT_FALSE(loop.UsrRawKey(97));
  EXPECT_EQ(controls.SelBIndex, 0);
  loop.UsrRawKey(99);
  EXPECT_EQ(controls.SelBIndex, -1);
  loop.UsrClickLeft();  // Return with nothing highlighted
  EXPECT_EQ(loop.Status, PresentStatus::Choice);
  loop.Status = PresentStatus::ClickWaitCursor;
  controls.SelBIndex = 2;
  loop.UsrRawKey(98);
  EXPECT_EQ(controls.SelBIndex, 2) << "outside a choice nothing happens";
}

// The keys that move a choice's highlight sound as the pointer does, and choosing plays the
// chosen button's push sound; what track 2's player holds is the interface sound last played.
TEST_F(WinMainInputTest, ChoiceKeysAndTheChoosingClickPlayTheButtonsSounds) {
  testsupport::TempDir dir;
  const std::string wav = (dir.Path() / "tone.wav").string();
  ASSERT_EQ(testsupport::WriteToneWav(wav, 441), "");
  Buttons({true, true, true});
  std::vector<std::shared_ptr<AudioFile>> over, push;
  for (size_t i = 0; i < controls.SelB.size(); ++i) {
    for (auto* list : {&over, &push}) {
      list->push_back(std::make_shared<AudioFile>());
      list->back()->File = platform::FolderItem(wav);
    }
    controls.SelB[i].mOver = over[i];
    controls.SelB[i].mPush = push[i];
    controls.SelB[i].AccKey = 97 + int32_t(i);
  }
  enum Input { kRaw, kCursor, kClick };
  const struct {
    const char* name;
    int32_t from;  // the highlight before
    Input input;
    int32_t code;  // the raw key's character or the cursor key
    std::shared_ptr<AudioFile> heard;
  } cases[] = {
      {"a button's key", -1, kRaw, 98, over[1]},
      {"a key no button has", 1, kRaw, 122, nullptr},
      {"the forward cursor key", -1, kCursor, SuperWindow::kKeyDown, over[0]},
      {"the backward cursor key", 0, kCursor, SuperWindow::kKeyUp, nullptr},  // to no highlight
      {"a cursor key across the text replays the hover", 2, kCursor, SuperWindow::kKeyLeft, over[2]},
      {"choosing", 2, kClick, 0, push[2]},
      {"a click without highlight", -1, kClick, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    audio.ClearTr(AudioMgr::kSounds);
    screen.LT[0].CSS.Dir = 0;
    Stand(PresentStatus::Choice);
    controls.SelBIndex = c.from;
    if (c.input == kRaw) loop.UsrRawKey(c.code);
    if (c.input == kCursor) loop.UsrCurKey(c.code);
    if (c.input == kClick) loop.UIClick();
    EXPECT_EQ(loop.MP1[AudioMgr::kSounds].Movie(), c.heard);
  }
}

TEST_F(WinMainInputTest, CursorKeysPageByTheTextDirection) {
  struct Recorder : WinMain {
    std::vector<std::string> calls;
    void BackEntry() override { calls.push_back("BackEntry"); }
    void BackMain(int32_t d) override { calls.push_back("BackMain " + std::to_string(d)); }
  };
  const struct {
    int32_t dir;
    PresentStatus::Code status;
    int32_t key;
    const char* call;  // "" none, "click" the click
  } cases[] = {
      {0, PresentStatus::ClickWaitCursor, SuperWindow::kKeyDown, "click"},
      {0, PresentStatus::ClickWaitCursor, SuperWindow::kKeyUp, "BackEntry"},
      {0, PresentStatus::ClickWaitCursor, SuperWindow::kKeyLeft, ""},
      {0, PresentStatus::ClickWaitCursor, SuperWindow::kKeyRight, ""},
      {1, PresentStatus::ClickWaitCursor, SuperWindow::kKeyLeft, "click"},
      {1, PresentStatus::ClickWaitCursor, SuperWindow::kKeyRight, "BackEntry"},
      {1, PresentStatus::ClickWaitCursor, SuperWindow::kKeyUp, ""},
      {0, PresentStatus::Typing, SuperWindow::kKeyUp, ""},
      {0, PresentStatus::BackLog, SuperWindow::kKeyPageDown, "BackMain 1"},
      {1, PresentStatus::BackLog, SuperWindow::kKeyPageUp, "BackMain -1"},
  };
  Recorder window;
  window.Active = true;
  Globals::WND = &window;
  vm.tLine = 1;  // at the halt: a resume changes nothing further
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dir) + " " + std::to_string(c.status) + " " +
                 std::to_string(c.key));
    window.calls.clear();
    screen.LT[0].CSS.Dir = c.dir;
    screen.LT[0].Vis = true;
    window.Status = c.status;
    window.UsrCurKey(c.key);
    const std::string call = c.call;
    if (call == "click") {
      EXPECT_TRUE(window.calls.empty());
      EXPECT_EQ(window.Status, PresentStatus::Idle);
    } else if (call.empty()) {
      EXPECT_TRUE(window.calls.empty());
      EXPECT_EQ(window.Status, c.status);
    } else {
      EXPECT_EQ(window.calls, std::vector<std::string>{call});
    }
  }
  Globals::WND = &loop;
}

TEST_F(WinMainInputTest, ActivationStopsTheGameClockUnlessTheGameRunsInTheBackground) {
  loop.Activated(false);
  EXPECT_FALSE(loop.TIME.Active);
  loop.Activated(true);
  EXPECT_TRUE(loop.TIME.Active);
  ram.PREF->TimerMode = true;
  loop.Activated(false);
  EXPECT_TRUE(loop.TIME.Active);
}

TEST_F(WinMainInputTest, NestedPausesHoldTheTimerUntilTheLastResume) {
  loop.CreateControls();
  loop.PauseTimer();
  loop.PauseTimer();
  EXPECT_FALSE(loop.TIME.Framework.Ticking());
  loop.ResumeTimer();
  EXPECT_FALSE(loop.TIME.Framework.Ticking()) << "the inner dialog closed, the outer is open";
  loop.ResumeTimer();
  EXPECT_TRUE(loop.TIME.Framework.Ticking());
  loop.ResumeTimer();  // one too many changes nothing
  EXPECT_EQ(loop.PauseDepth(), 0);
  loop.PauseTimer();
  EXPECT_FALSE(loop.TIME.Framework.Ticking());
  loop.ResumeTimer();
  // At quit the timer goes off for good: a closing dialog does not bring it back.
  loop.CloseAll();
  loop.PauseTimer();
  loop.ResumeTimer();
  EXPECT_FALSE(loop.TIME.Framework.Ticking());
}

}  // namespace winmaininputtest
}  // namespace
