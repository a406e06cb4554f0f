// On-screen menu buttons at every moment of play: the face a button shows, what a click on it
// does, and its menu-bar item (which its shortcut key follows) agree, whatever the game is
// doing, on the real main window.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "files/PrScreen.h"
#include "platform/MoviePlayback.h"
#include "platform/PictureTools.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "screen/ButtonState.h"
#include "support/AudioGame.h"
#include "support/ButtonSheet.h"
#include "support/LoopFixture.h"
#include "support/ModalDriver.h"
#include "ui/MenuBars.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace menubuttonmomentstest {

using testsupport::Argb;
using testsupport::kSheetColours;

// A button of the test: its command, the menu-bar item of the same command, and where it sits.
struct Button {
  const char* name;
  int32_t code;
  const char* item;
  int32_t left;
  int32_t top;
};
// Preferences and full screen are available at every moment of play; nothing has been saved
// yet, so saving over the current file never is.
constexpr Button kButtons[] = {
    {"preferences", PrMenuItem::kCmdPrefs, "FilePrefs", 2, 2},
    {"full screen", PrMenuItem::kCmdFullScreen, "ViewFullScreen", 24, 2},
    {"save over", PrMenuItem::kCmdSave, "FileSave", 2, 30},
};

// A moment of play and the scenario lines that reach it (after the screen with the buttons
// was composed while the machine ran); the game clock then ticks until it stands there.
struct Moment {
  const char* name;
  PresentStatus::Code status;
  std::function<void(asmb::Program&)> lines;
  bool autoMode = false;
  bool backLog = false;  // entered by the back-log key at the page's click wait
  int frameMs = 0;       // the time it runs on: frames drawn over the buttons
};

// The resource item of the choice's button sheet, the first file the fixture names.
constexpr int32_t kChoiceSheet = 1;

void Page(asmb::Program& p, const char* text) {
  p.Rec(Opcodes::kClearPages)
      .Rec(Opcodes::kBodyText, asmb::Inline(asmb::Text(text)))
      .Rec(Opcodes::kShowMessage);
}

const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments = {
      {"a *click wait", PresentStatus::ClickWait,
       [](asmb::Program& p) { p.Rec(Opcodes::kWaitClick, asmb::Num(0)); }},
      {"a page typing", PresentStatus::Typing,
       [](asmb::Program& p) {
         Page(p, "森の奥で長いあいだ待っていた。まだ誰も来ない。");
         p.Rec(Opcodes::kWaitClick, asmb::Num(1));
       }},
      {"the back log", PresentStatus::BackLog,
       [](asmb::Program& p) {
         Page(p, "森。");
         p.Rec(Opcodes::kWaitClick, asmb::Num(1));
       },
       false, true},
      {"auto mode", PresentStatus::TimedWait,
       [](asmb::Program& p) {
         Page(p, "森。");
         p.Rec(Opcodes::kWaitClick, asmb::Num(1));
       },
       true},
      {"a timed wait", PresentStatus::TimedWait,
       [](asmb::Program& p) { p.Rec(Opcodes::kWait, asmb::Num(500)); }},
      {"a sound wait", PresentStatus::TrackWait,
       [](asmb::Program& p) { p.Rec(Opcodes::kWaitTrack, asmb::Num(AudioMgr::kSounds)); }},
      {"an animation wait", PresentStatus::AnimationWait,
       [](asmb::Program& p) { p.Rec(Opcodes::kWaitAnimation, asmb::Num(1)); }},
      {"a *wait.timer", PresentStatus::MachineTimerWait,
       [](asmb::Program& p) {
         p.Rec(Opcodes::kTimerReset).Rec(Opcodes::kWaitTimer, asmb::Num(500));
       }},
      {"a scroll wait", PresentStatus::ScrollWait,
       [](asmb::Program& p) { p.Rec(Opcodes::kWaitScroll, asmb::Num(1)); }},
      {"a line choice", PresentStatus::Choice,
       [](asmb::Program& p) {
         p.Rec(Opcodes::kNewChoiceLine)
             .Rec(Opcodes::kChoiceId, asmb::RawInt(1))
             .Rec(Opcodes::kChoiceCaption, asmb::Inline(asmb::Text("はい")))
             .Rec(Opcodes::kChooseLine);
       }},
      {"a button choice", PresentStatus::Choice,
       [](asmb::Program& p) {
         p.Rec(Opcodes::kNewButton, asmb::RawInt(kChoiceSheet))
             .Rec(Opcodes::kChoiceId, asmb::RawInt(1))
             .Rec(Opcodes::kBuildButton)
             .Rec(Opcodes::kLoadA, asmb::RawInt(1))
             .Rec(Opcodes::kLoadB, asmb::RawInt(20))
             .Rec(Opcodes::kChooseButton);
       }},
      {"a shake", PresentStatus::Shake,
       [](asmb::Program& p) {
         p.Rec(Opcodes::kShakeSize, asmb::Num(10)).Rec(Opcodes::kShake);
       },
       false, false, 100},
      {"a transition", PresentStatus::Transition,
       [](asmb::Program& p) {
         p.Rec(Opcodes::kEvalA, asmb::Num(20)).Rec(Opcodes::kDraw, asmb::Num(702));
       },
       false, false, 100},
  };
  return moments;
}

class MenuButtonMomentsTest : public testsupport::AudioGameOf<testsupport::LoopFixture> {
 protected:
  void SetUp() override {
    AudioGameOf::SetUp();
    vm.SettingEnded = true;  // in play: no save or load while the configuration runs
    root.Write("data/sel.png", testsupport::ButtonSheetPng(8, 4));
    root.Write("data/park.png", platform::PictureTools::Encode(
                                    platform::Picture::Create(kScreenWidth, kScreenHeight,
                                                              platform::Color{30, 90, 160}),
                                    "PNG"));
    ASSERT_EQ(files.Arc.Apd("sel.png"), kChoiceSheet);
    // A body window wide enough for a choice's line, under the lowest button.
    ObjTxtLayer& body = screen.LT[0];
    body.Frame.pAll = platform::Picture::Create(kScreenWidth, 24, platform::Color{10, 10, 10});
    body.Frame.pRaw = body.Frame.pAll;
    body.Top = kScreenHeight - 24;
    loop.InstallMenuBar(bar);
    ram.MENU->SaveEnabled = true;
    for (const Button& b : kButtons) {
      ObjSelButton& button = controls.MenB.emplace_back();
      button.OffBG = testsupport::ButtonSheet(20, 10);
      ASSERT_EQ(button.Construct(), "");
      button.Pos.Left = b.left;
      button.Pos.Top = b.top;
      button.MnCmd = b.code;
    }
  }
  void TearDown() override {
    bar.EnableItems = nullptr;
    bar.Action = nullptr;
    bar.MenuOpen = nullptr;
    AudioGameOf::TearDown();
  }

  // The game brought to the moment: the screen composed with its buttons while the machine
  // ran, then the moment's lines run as the machine runs them.
  // `before` are the lines of the path that reaches the moment, run first; at a page among
  // them `atPage` is done, and the page is clicked through.
  void Enter(const Moment& m, const std::function<void(asmb::Program&)>& before = {},
             const std::function<void()>& atPage = {}) {
    audio.ClearTr(AudioMgr::kSounds);
    asmb::Program p;
    p.Rec(Opcodes::kBgmLoad + AudioMgr::kSounds, asmb::RawInt(files.Arc.Apd("se/click.wav")))
        .Rec(Opcodes::kBgmPlay + AudioMgr::kSounds);
    if (before) before(p);
    m.lines(p);
    Scenario(p.Rec(Opcodes::kHalt).Rec(Opcodes::kHalt));
    // A page that the back log walks resumes at this scenario's start, not at a line of the
    // scenario before.
    ram.SAVE->SetResume(0);
    ram.MENU->kAuto = m.autoMode;
    loop.Status = PresentStatus::Idle;
    controls.MenBSetVisibleAll(true);
    screen.RefTxt(Globals::MGW, true);
    vm.Main();
    if (atPage) {
      TickUntil(PresentStatus::ClickWaitCursor);
      atPage();
      TickUntil(PresentStatus::ClickWaitCursor);
      loop.UIClick();
    }
    if (m.backLog) {
      TickUntil(PresentStatus::ClickWaitCursor);
      loop.UsrSpcKey(WinMain::kSpcDelete);
    }
    TickUntil(m.status);
    RunFor(m.frameMs);
  }
  void TickUntil(PresentStatus::Code status) {
    for (int ms = 0; ms < 10000 && loop.Status != status; ++ms) TickAfter(1);
  }
  void PointAt(const Button& b, int dx = 3, int dy = 3) {
    loop.WindowMouseMove(loop.GWX + b.left + dx, loop.GWY + b.top + dy);
  }
  void ClickOn(const Button& b) {
    loop.WindowMouseDown(loop.GWX + b.left + 3, loop.GWY + b.top + 3, false);
    loop.WindowMouseUp(loop.GWX + b.left + 3, loop.GWY + b.top + 3);
  }
  static uint32_t Face(const Button& b) { return Globals::MGW.Pixel(b.left + 3, b.top + 3); }

  platform::MenuBar& bar = MenuMain();
};

// Where the game stands: its status, its line, its modes and the typing of the page.
struct Standing {
  PresentStatus::Code status;
  int32_t line;
  bool autoMode;
  int32_t typed;
  bool operator==(const Standing&) const = default;
};

TEST_F(MenuButtonMomentsTest, AtEveryMomentAButtonIsDrawnAsItsClickAndItsMenuItemAct) {
  for (const Moment& m : Moments()) {
    for (const Button& b : kButtons) {
      SCOPED_TRACE(std::string(m.name) + ", the " + b.name + " button");
      Enter(m);
      ASSERT_EQ(loop.Status, m.status) << "the moment was not reached";
      const bool available = ram.MENU->IsEnabled(b.code);
      EXPECT_EQ(available, b.code != PrMenuItem::kCmdSave) << "the command model's answer";
      const ButtonState::Code row = available ? ButtonState::Normal : ButtonState::Disabled;
      EXPECT_EQ(Face(b), Argb(kSheetColours[row])) << "the row drawn";
      loop.EnableMenuItems();
      EXPECT_EQ(bar.Find(b.item)->enabled, available) << "its menu item and key";

      PointAt(b);
      const ButtonState::Code hovered = available ? ButtonState::Hover : ButtonState::Disabled;
      EXPECT_EQ(Face(b), Argb(kSheetColours[hovered])) << "the row drawn under the pointer";

      const Standing before{loop.Status, vm.tLine, ram.MENU->kAuto, screen.LT[0].TxtPtr};
      const bool full = loop.FullScr;
      const size_t dialogs = b.code == PrMenuItem::kCmdPrefs && available ? 1 : 0;
      {
        std::vector<testsupport::ModalDriver::Answer> answers;
        if (dialogs) {
          answers.push_back([](platform::DialogWindow& w) {
            w.PressKey(platform::DialogWindow::Key::Escape);
          });
        }
        testsupport::ModalDriver user(answers);
        ClickOn(b);
        EXPECT_EQ(user.Shown(), dialogs) << "the preferences opened by the click";
      }
      const bool toggles = b.code == PrMenuItem::kCmdFullScreen && available;
      EXPECT_EQ(loop.FullScr, toggles ? !full : full) << "full screen switched by the click";
      if (loop.FullScr != full) loop.FullScreenWindow();
      const Standing after{loop.Status, vm.tLine, ram.MENU->kAuto, screen.LT[0].TxtPtr};
      EXPECT_TRUE(after == before) << "the game moved on: status " << after.status << " (was "
                                   << before.status << "), line " << after.line << " (was "
                                   << before.line << "), auto " << after.autoMode << ", typed "
                                   << after.typed << " (was " << before.typed << ")";
      // The moment left for the next case.
      if (loop.Status == PresentStatus::BackLog) loop.BackExit();
      PointAt(b, -100, -100);
      loop.TIME.Forget();
      ram.MENU->kAuto = false;
    }
  }
}

// A command that changes what is available shows on the buttons at once: saving over the
// current file leaves nothing unsaved, so the button that saved is drawn disabled after its
// click, as its menu item is.
TEST_F(MenuButtonMomentsTest, AButtonsFaceFollowsWhatItsOwnCommandChanged) {
  const Button& saveOver = kButtons[2];
  const platform::FolderItem file(root.Path() / "current.sav");
  ram.SAVE->sFile = file;
  ram.SAVE->Changed = true;
  Enter(Moments()[0]);
  ASSERT_EQ(loop.Status, PresentStatus::ClickWait);
  ASSERT_EQ(Face(saveOver), Argb(kSheetColours[ButtonState::Normal]));
  ClickOn(saveOver);
  ASSERT_TRUE(file.Exists()) << "the click saved";
  EXPECT_FALSE(ram.SAVE->Changed);
  EXPECT_EQ(loop.Status, PresentStatus::ClickWait) << "the game held where it was";
  EXPECT_EQ(Face(saveOver), Argb(kSheetColours[ButtonState::Disabled])) << "the row drawn";
  loop.EnableMenuItems();
  EXPECT_FALSE(bar.Find(saveOver.item)->enabled);
}

// The screen stacks the menu buttons as they were made, each above the ones before it, and the
// click-wait cursor above them all; what the pointer does changes no face but the one it is over.
class MenuButtonStackTest : public MenuButtonMomentsTest {
 protected:
  // A page's click wait with the cursor, the buttons drawn over the composed screen.
  void EnterPageWait() {
    ASSERT_EQ(screen.Cur.Construct(8), "");
    Enter(Moments()[1]);
    TickUntil(PresentStatus::ClickWaitCursor);
    ASSERT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
  }
  RECT CursorPlace() const {
    RECT place;
    place.Set(screen.Cur.Left, screen.Cur.Top, screen.Cur.FrameWidth(), screen.Cur.FrameHeight());
    return place;
  }
  void MoveTo(int32_t x, int32_t y) { loop.WindowMouseMove(loop.GWX + x, loop.GWY + y); }
  // Whether the move painted anything on the screen picture.
  bool MovePaints(int32_t x, int32_t y) {
    const platform::Picture::ContentKey before = Globals::MGW.Key();
    MoveTo(x, y);
    return Globals::MGW.Key() != before;
  }
  static uint32_t At(int32_t x, int32_t y) { return Globals::MGW.Pixel(x, y); }
  static uint32_t Row(ButtonState::Code state) { return Argb(kSheetColours[state]); }
};

// Where the full-screen button stands beside the preferences button (2, 2), both 20 x 10.
struct Arrangement {
  const char* name;
  int32_t left;
  int32_t top;
  bool overlapping;
};
constexpr Arrangement kArrangements[] = {{"apart", 24, 2, false}, {"overlapping", 7, 4, true}};

TEST_F(MenuButtonStackTest, OverlappingButtonsCostAMoveWhatApartOnesDoAndStayStackedAsMade) {
  int paintingMoves[2] = {0, 0};
  for (const Arrangement& a : kArrangements) {
    SCOPED_TRACE(a.name);
    const bool overlapping = a.overlapping;
    controls.MenB[1].Pos.Left = a.left;
    controls.MenB[1].Pos.Top = a.top;
    EnterPageWait();
    const platform::Picture still = Globals::MGW.Copy(0, 0, 48, 16);
    // The pointer rests on the preferences button alone, on nothing, on the full-screen
    // button (over both where they overlap: the later is hit), on nothing; five moves each.
    enum Over { kFirst, kNothing, kSecond };
    int& painted = paintingMoves[overlapping ? 1 : 0];
    for (int round = 0; round < 15; ++round) {
      for (Over over : {kFirst, kNothing, kSecond, kNothing}) {
        for (int k = 0; k < 5; ++k) {
          const int32_t x = over == kFirst ? 4 : over == kSecond ? a.left + 3 : 50;
          const int32_t y = over == kFirst ? 3 + k : over == kSecond ? a.top + 1 + k : 14 + k;
          painted += MovePaints(x, y);
          if (!overlapping) continue;
          // Where both lie, the full-screen button is on top: its own face where its row is
          // opaque, and where its hovered row lets the screen through (its right half), the
          // preferences button under it.
          const ButtonState::Code second = over == kSecond ? ButtonState::Hover : ButtonState::Normal;
          const ButtonState::Code first = over == kFirst ? ButtonState::Hover : ButtonState::Normal;
          ASSERT_EQ(At(10, 6), Row(second))
              << "round " << round << ", the pointer at " << x << ", " << y
              << ": the full-screen button's face is not on top";
          ASSERT_EQ(At(19, 6), over == kSecond ? Row(first) : Row(ButtonState::Normal))
              << "round " << round << ", the pointer at " << x << ", " << y
              << ": what shows through the full-screen button's hovered row";
        }
      }
    }
    MoveTo(50, 14);
    EXPECT_TRUE(Globals::MGW.Holds(0, 0, 48, 16, still))
        << "the pointer gone, the buttons are not as they stood before the moves";
    loop.TIME.Forget();
  }
  // 15 rounds of entering and leaving each button: 60 moves paint, the same two buttons
  // apart or overlapping.
  EXPECT_EQ(paintingMoves[0], 60) << "of 300 moves, with the buttons apart";
  EXPECT_EQ(paintingMoves[1], paintingMoves[0])
      << "of 300 moves, those that painted with the buttons overlapping, against apart";
}

// A button that cannot be pressed lies under the ready ones, so that the face on top is the one
// the pointer there hits; as soon as it can be pressed it takes its place by creation order.
TEST_F(MenuButtonStackTest, AReadyButtonIsDrawnAboveOneThatCannotBePressed) {
  ObjSelButton& saveOver = controls.MenB[2];  // made after preferences; nothing saved yet
  saveOver.Pos.Left = 7;
  saveOver.Pos.Top = 4;
  EnterPageWait();
  ASSERT_FALSE(saveOver.Ena);
  // The pointer on preferences alone, on nothing, on both (preferences is hit), on nothing.
  const int32_t rests[][2] = {{4, 5}, {50, 14}, {10, 6}, {50, 15}, {4, 6}, {8, 8}};
  for (const auto& rest : rests) {
    MoveTo(rest[0], rest[1]);
    const ButtonState::Code prefs = rest[1] == 14 || rest[1] == 15 ? ButtonState::Normal
                                                                    : ButtonState::Hover;
    EXPECT_EQ(At(10, 6), Row(prefs))
        << "the pointer at " << rest[0] << ", " << rest[1]
        << ": preferences is not on top of the save button that cannot be pressed";
  }
  // Saving made possible: the save button, made later, is drawn on top, and goes under again
  // once it cannot be pressed.
  ram.SAVE->sFile = platform::FolderItem(root.Path() / "current.sav");
  ram.SAVE->Changed = true;
  MoveTo(4, 5);
  EXPECT_EQ(At(4, 5), Row(ButtonState::Hover));
  EXPECT_EQ(At(10, 6), Row(ButtonState::Normal)) << "the ready save button is not on top";
  ram.SAVE->Changed = false;
  loop.FollowMenuButtons();
  EXPECT_EQ(At(10, 6), Row(ButtonState::Hover)) << "preferences is not on top again";
  EXPECT_EQ(At(18, 6), Row(ButtonState::Disabled)) << "the save button beside it";
  loop.TIME.Forget();
}

TEST_F(MenuButtonStackTest, TheCursorStaysDrawnOverAButtonWhileThePointerMoves) {
  EnterPageWait();
  const RECT place = CursorPlace();
  // The preferences button where the cursor stands, covering its top left part.
  ObjSelButton& under = controls.MenB[0];
  under.Pos.Left = place.Left - 4;
  under.Pos.Top = place.Top - 2;
  EnterPageWait();
  ASSERT_EQ(CursorPlace(), place);
  const auto cursorShown = [&] {
    return Globals::MGW.Holds(place.Left, place.Top, place.Width, place.Height,
                              screen.Cur.OffTmp);
  };
  const int32_t frameMs = screen.Cur.FrameTime();
  int paintingMoves = 0;
  for (int step = 0; step < 20; ++step) {
    RunFor(frameMs);  // the cursor's next frame
    paintingMoves += MovePaints(45 + step % 5, 14 + step % 3);
    ASSERT_TRUE(cursorShown()) << "step " << step << ": the cursor's frame is not on the screen";
  }
  EXPECT_EQ(paintingMoves, 0) << "of 20 moves over nothing between the cursor's frames";
  // Hovered, the button under the cursor lights and the cursor stays above it, over the lit face.
  MoveTo(under.Pos.Left + 2, under.Pos.Top + 2);
  EXPECT_EQ(At(under.Pos.Left + 2, under.Pos.Top + 1), Row(ButtonState::Hover));
  EXPECT_TRUE(cursorShown()) << "the cursor over the hovered button";
  EXPECT_EQ(screen.Cur.OffBG.Pixel(0, 0), Row(ButtonState::Hover))
      << "what the cursor keeps under it is not the lit face";
  RunFor(frameMs);
  EXPECT_TRUE(cursorShown()) << "the cursor's next frame over the hovered button";
  EXPECT_EQ(At(place.Left, place.Top), screen.Cur.OffTmp.Pixel(0, 0));
  loop.TIME.Forget();
}

// What the README's key table says of the menu buttons, as the program does it: Return is a
// click, so that Return while the mouse button holds a menu button down runs its command, and
// the release over it is a click on it again; a button lights when the pointer moves onto it or
// over it, so that one that becomes ready under a pointer at rest lights at the next move.
class MenuButtonKeysTest : public MenuButtonStackTest {};

TEST_F(MenuButtonKeysTest, ReturnWhileAButtonIsHeldRunsItsCommandAndTheReleaseAgain) {
  ObjSelButton& autoButton = controls.MenB[1];  // at 24, 2
  autoButton.MnCmd = PrMenuItem::kCmdAuto;
  EnterPageWait();
  loop.WindowMouseDown(loop.GWX + 27, loop.GWY + 4, false);
  EXPECT_EQ(At(27, 4), Row(ButtonState::Pressed));
  EXPECT_FALSE(ram.MENU->kAuto) << "the press alone";
  platform::KeyPress enter;
  enter.Key = platform::KeyPress::Code::Return;
  loop.WindowKeyDown(enter);
  EXPECT_TRUE(ram.MENU->kAuto) << "Return while the button is held ran no auto mode";
  EXPECT_NE(loop.Status, PresentStatus::ClickWaitCursor) << "auto mode went on from the wait";
  loop.WindowMouseUp(loop.GWX + 27, loop.GWY + 4);
  EXPECT_FALSE(ram.MENU->kAuto) << "the release over the button, a click on it, switches it off";
  loop.TIME.Forget();
}

TEST_F(MenuButtonKeysTest, AButtonThatBecomesReadyUnderThePointerAtRestLightsAtItsNextMove) {
  const Button& saveOver = kButtons[2];
  EnterPageWait();
  MoveTo(saveOver.left + 3, saveOver.top + 3);
  ASSERT_EQ(Face(saveOver), Row(ButtonState::Disabled)) << "nothing saved: it cannot be pressed";
  ram.SAVE->sFile = platform::FolderItem(root.Path() / "current.sav");
  ram.SAVE->Changed = true;
  loop.FollowMenuButtons();
  EXPECT_EQ(Face(saveOver), Row(ButtonState::Normal)) << "ready under the pointer at rest";
  MoveTo(saveOver.left + 4, saveOver.top + 3);
  EXPECT_EQ(Face(saveOver), Row(ButtonState::Hover)) << "the pointer moved over it";
  loop.TIME.Forget();
}

void Draw(asmb::Program& p, int32_t effect, int32_t time) {
  p.Rec(Opcodes::kHideMessageWindows)
      .Rec(Opcodes::kEvalA, asmb::Num(time))
      .Rec(Opcodes::kDraw, asmb::Num(effect));
}

// What the player does at a page of a path before clicking it through.
enum class AtPage {
  kNone,            // the path has no page
  kClick,           // the click alone
  kBackLog,         // the back log opened and closed first
  kPreferences,     // Preferences opened and closed first
  kFullScreenTwice  // full screen and back first
};

// What drew the screen before a moment: the lines of a path that reaches it.
struct Path {
  std::string name;
  std::function<void(asmb::Program&)> lines;
  AtPage page = AtPage::kNone;
  // The sound that every moment starts has ended before the path does: no sound wait.
  bool outlastsTheSound = false;
};

void PageThenDraw(asmb::Program& p) {
  Page(p, "ページです。");
  p.Rec(Opcodes::kWaitClick, asmb::Num(1));
  Draw(p, 1, 20);
}

std::vector<Path> Paths() {
  std::vector<Path> paths = {
      {"a page", [](asmb::Program& p) {
         Page(p, "ページです。");
         p.Rec(Opcodes::kWaitClick, asmb::Num(1));
       }, AtPage::kClick},
      {"a page and *draw = 0, 0", [](asmb::Program& p) {
         Page(p, "ページです。");
         p.Rec(Opcodes::kWaitClick, asmb::Num(1));
         Draw(p, 0, 0);
       }, AtPage::kClick},
      {"the back log closed and *draw = 1, 20", PageThenDraw, AtPage::kBackLog},
      {"Preferences closed and *draw = 1, 20", PageThenDraw, AtPage::kPreferences},
      {"full screen and back and *draw = 1, 20", PageThenDraw, AtPage::kFullScreenTwice},
      {"*draw.staymes = 1, 20", [](asmb::Program& p) {
         p.Rec(Opcodes::kEvalA, asmb::Num(20)).Rec(Opcodes::kDraw, asmb::Num(1));
       }},
      {"*draw.qt = 1, 20", [](asmb::Program& p) {
         p.Rec(Opcodes::kHideMessageWindows)
             .Rec(Opcodes::kEvalA, asmb::Num(20))
             .Rec(Opcodes::kDrawQt, asmb::Num(1));
       }},
      {"*ezbg = park, 1, 50", [](asmb::Program& p) {
         p.Rec(Opcodes::kLayerSelect, asmb::Num(0))
             .Rec(Opcodes::kLayersNilAll)
             .Rec(Opcodes::kLayerLoad, asmb::RawInt(kChoiceSheet + 1));
         Draw(p, 1, 50);
       }},
      {"layer 0 moved and shown by *draw = 1, 20", [](asmb::Program& p) {
         p.Rec(Opcodes::kLayerSelect, asmb::Num(0))
             .Rec(Opcodes::kLayerLoad, asmb::RawInt(kChoiceSheet + 1))
             .Rec(Opcodes::kLoadA, asmb::RawInt(0))
             .Rec(Opcodes::kLayerLeft, asmb::Num(7))
             .Rec(Opcodes::kLayerTop, asmb::Num(5));
         Draw(p, 1, 20);
       }},
      {"*draw and *shake", [](asmb::Program& p) {
         Draw(p, 1, 20);
         p.Rec(Opcodes::kShakeSize, asmb::Num(4)).Rec(Opcodes::kShake);
       }},
      {"*draw and *flash", [](asmb::Program& p) {
         Draw(p, 1, 20);
         p.Rec(Opcodes::kFlashSize, asmb::Num(2)).Rec(Opcodes::kFlash);
       }},
      {"*draw and *layercombine", [](asmb::Program& p) {
         Draw(p, 1, 20);
         p.Rec(Opcodes::kLayersCombine);
       }},
      {"*draw and a movie's end", [](asmb::Program& p) {
         Draw(p, 1, 20);
         p.Rec(Opcodes::kMovieLoad, asmb::RawInt(kChoiceSheet + 2))
             .Rec(Opcodes::kMovieShow)
             .Rec(Opcodes::kMoviePlay);
       },
       AtPage::kNone, true},
  };
  for (int32_t effect : {0, 1, 8, 21, 81, 91, 101, 119, 169, 201, 391, 601, 611, 701, 709}) {
    for (int32_t time : {0, 20}) {
      paths.push_back({"*draw = " + std::to_string(effect) + ", " + std::to_string(time),
                       [effect, time](asmb::Program& p) { Draw(p, effect, time); }});
    }
  }
  return paths;
}

class MenuButtonPathsTest : public MenuButtonMomentsTest,
                            public testing::WithParamInterface<Path> {
 protected:
  void SetUp() override {
    MenuButtonMomentsTest::SetUp();
    ASSERT_EQ(files.Arc.Apd("park.png"), kChoiceSheet + 1);
    ASSERT_EQ(files.Arc.Apd("mov/op.mpg"), kChoiceSheet + 2);
    // The movie's pictures are decoded ahead of the test's clock, which then plays it out.
    platform::MoviePlayback::Settling = true;
  }
  void TearDown() override {
    platform::MoviePlayback::Settling = false;
    MenuButtonMomentsTest::TearDown();
  }
  // The moment reached along the path: its page clicked through, the clock run on to the
  // moment.
  void EnterAlongPath(const Moment& m) {
    const AtPage page = GetParam().page;
    if (page == AtPage::kNone) return Enter(m, GetParam().lines);
    Enter(m, GetParam().lines, [this, page] {
      if (page == AtPage::kBackLog) {
        loop.UsrSpcKey(WinMain::kSpcDelete);
        ASSERT_EQ(loop.Status, PresentStatus::BackLog);
        loop.BackExit();
      } else if (page == AtPage::kPreferences) {
        CancelPreferences();
      } else if (page == AtPage::kFullScreenTwice) {
        FullScreenAndBack();
      }
    });
  }
  // Preferences opened by its menu command and cancelled.
  void CancelPreferences() {
    testsupport::ModalDriver user({[](platform::DialogWindow& w) {
      w.PressKey(platform::DialogWindow::Key::Escape);
    }});
    ram.MENU->DoMenu(PrMenuItem::kCmdPrefs);
    EXPECT_EQ(user.Shown(), 1u) << "the preferences";
  }
  void FullScreenAndBack() {
    ram.MENU->DoMenu(PrMenuItem::kCmdFullScreen);
    ram.MENU->DoMenu(PrMenuItem::kCmdFullScreen);
    EXPECT_FALSE(loop.FullScr);
  }
  // Each face is drawn in the row of what its command, and so its click and its key, does
  // now.
  void ExpectFacesAsTheyAct(const std::string& when) {
    for (const Button& b : kButtons) {
      const bool available = ram.MENU->IsEnabled(b.code);
      const ButtonState::Code row = available ? ButtonState::Normal : ButtonState::Disabled;
      EXPECT_EQ(Face(b), Argb(kSheetColours[row]))
          << when << ": the " << b.name << " button drawn "
          << (available ? "disabled while its command is available"
                        : "ready while its command is not");
    }
  }
};

TEST_P(MenuButtonPathsTest, AtEveryMomentAfterThePathEachFaceIsWhatItsClickDoes) {
  const Button& prefs = kButtons[0];
  for (const Moment& m : Moments()) {
    // The page's click wait is clicked through: the back log and the auto mode go with a page
    // of the moment's own.
    if ((m.backLog || m.autoMode) && GetParam().page != AtPage::kNone) continue;
    if (m.status == PresentStatus::TrackWait && GetParam().outlastsTheSound) continue;
    SCOPED_TRACE(GetParam().name + ", then " + m.name);
    EnterAlongPath(m);
    ASSERT_EQ(loop.Status, m.status) << "the moment was not reached";
    ExpectFacesAsTheyAct("at the moment");
    loop.EnableMenuItems();
    EXPECT_EQ(bar.Find(prefs.item)->enabled, ram.MENU->IsEnabled(prefs.code));

    // A click on Preferences opens it exactly when its face is ready; the dialog closed, the
    // faces are still what their clicks do.
    const bool ready = Face(prefs) == Argb(kSheetColours[ButtonState::Normal]);
    {
      std::vector<testsupport::ModalDriver::Answer> answers;
      if (ready) {
        answers.push_back([](platform::DialogWindow& w) {
          w.PressKey(platform::DialogWindow::Key::Escape);
        });
      }
      testsupport::ModalDriver user(answers);
      ClickOn(prefs);
      EXPECT_EQ(user.Shown(), ready ? 1u : 0u) << "the preferences opened by the click";
    }
    PointAt(prefs, -100, -100);
    ExpectFacesAsTheyAct("after the preferences");
    if (ram.MENU->IsEnabled(PrMenuItem::kCmdFullScreen)) {
      FullScreenAndBack();
      ExpectFacesAsTheyAct("after full screen and back");
    }
    if (loop.Status == PresentStatus::BackLog) {
      loop.BackExit();
      ExpectFacesAsTheyAct("after the back log closed");
    }
    loop.TIME.Forget();
    ram.MENU->kAuto = false;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuButtonPathsTest, testing::ValuesIn(Paths()),
                         [](const testing::TestParamInfo<Path>& info) {
                           std::string name;
                           for (char c : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace menubuttonmomentstest
}  // namespace
