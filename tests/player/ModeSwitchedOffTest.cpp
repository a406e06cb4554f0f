// A mode the player switches off acts no more, whichever way it is switched off (the game's
// menu button, the View menu, the right-click menu): the page whose auto wait was running
// waits for the click, and skipping stops at the next page. A scenario's own timed wait keeps
// its length whatever auto mode does; a click during a sound wait or a movie ends it and leaves
// the mode on. On the real main window under the test clock.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/MoviePlayback.h"
#include "platform/PopupMenu.h"
#include "player/PresentStatus.h"
#include "support/AudioGame.h"
#include "support/ButtonSheet.h"
#include "support/LoopFixture.h"
#include "ui/MenuBars.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace modeswitchedofftest {

// A mode and the names it goes by in each of the player's ways to switch it.
struct Mode {
  const char* name;
  int32_t code;
  const char* item;  // the View menu's item
  const char* row;   // the right-click menu's row
};
constexpr Mode kAuto{"auto", PrMenuItem::kCmdAuto, "ViewAuto", "オート"};
constexpr Mode kSkip{"skip to the next choice", PrMenuItem::kCmdNextSel, "ViewNextSel",
                     "次の選択肢まで早送り"};

// The game's menu button, a cell of 20 x 10 at (10, 10); a press on its left half hits it.
constexpr int32_t kButtonLeft = 10;
constexpr int32_t kButtonTop = 10;

// The auto wait of a page at the first preferences: (20 + 20) x 40 ms.
constexpr int kAutoWaitMs = 1600;
// Longer than any auto wait of these pages stays.
constexpr int kWatchMs = 3 * kAutoWaitMs;
// The sound-effect track, which plays while skipping too.
constexpr int32_t kEffects = 1;

void Page(asmb::Program& p, const char* text) {
  p.Rec(Opcodes::kClearPages)
      .Rec(Opcodes::kBodyText, asmb::Inline(asmb::Text(text)))
      .Rec(Opcodes::kShowMessage)
      .Rec(Opcodes::kWaitClick, asmb::Num(1));
}

class ModeSwitchedOffTest : public testsupport::AudioGameOf<testsupport::LoopFixture> {
 protected:
  void SetUp() override {
    AudioGameOf::SetUp();
    ObjTxtLayer& body = screen.LT[0];
    body.Frame.pAll = platform::Picture::Create(kScreenWidth, 24, platform::Color{10, 10, 10});
    body.Frame.pRaw = body.Frame.pAll;
    body.Top = kScreenHeight - 24;
    loop.InstallMenuBar(bar);
    ObjSelButton& button = controls.MenB.emplace_back();
    button.OffBG = testsupport::ButtonSheet(20, 10);
    ASSERT_EQ(button.Construct(), "");
    button.Pos.Left = kButtonLeft;
    button.Pos.Top = kButtonTop;
    controls.MenBSetVisibleAll(true);
  }
  void TearDown() override {
    bar.EnableItems = nullptr;
    bar.Action = nullptr;
    bar.MenuOpen = nullptr;
    platform::PopupMenu::WhenPopup = nullptr;
    platform::MoviePlayback::Settling = false;
    AudioGameOf::TearDown();
  }

  // The scenario started with every mode off, standing at its first page's click wait.
  void AtFirstPage(const asmb::Program& p) {
    Scenario(p);
    ram.MENU->kAuto = ram.MENU->kNextSel = false;
    loop.Status = PresentStatus::Idle;
    vm.Main();
    TickUntil(PresentStatus::ClickWaitCursor);
    ASSERT_EQ(loop.Status, PresentStatus::ClickWaitCursor) << "the first page";
  }
  void TickUntil(PresentStatus::Code status) {
    for (int ms = 0; ms < 10000 && loop.Status != status; ++ms) TickAfter(1);
  }
  bool& Flag(const Mode& mode) {
    return mode.code == PrMenuItem::kCmdAuto ? ram.MENU->kAuto : ram.MENU->kNextSel;
  }

  platform::MenuBar& bar = MenuMain();

 public:
  // The ways the player switches a mode, each as the window receives it.
  void ClickTheButton(const Mode& mode) {
    controls.MenB[0].MnCmd = mode.code;
    const int x = loop.GWX + kButtonLeft + 3;
    const int y = loop.GWY + kButtonTop + 3;
    loop.WindowMouseMove(x, y);
    loop.WindowMouseDown(x, y, false);
    loop.WindowMouseUp(x, y);
  }
  void ChooseInTheViewMenu(const Mode& mode) { bar.Choose(mode.item); }
  void ChooseInTheRightClickMenu(const Mode& mode) {
    const std::string row = mode.row;
    bool offered = false;
    platform::PopupMenu::WhenPopup = [&](const std::vector<std::string>& rows) {
      for (const std::string& r : rows) offered = offered || r == row;
      return row;
    };
    loop.WindowMouseDown(loop.GWX + 40, loop.GWY + 30, true);
    EXPECT_TRUE(offered) << "the right-click menu offers " << row;
  }
};

using Way = void (ModeSwitchedOffTest::*)(const Mode&);
struct NamedWay {
  const char* name;
  Way way;
};
const NamedWay kWays[] = {
    {"the menu button", &ModeSwitchedOffTest::ClickTheButton},
    {"the View menu", &ModeSwitchedOffTest::ChooseInTheViewMenu},
    {"the right-click menu", &ModeSwitchedOffTest::ChooseInTheRightClickMenu},
};

// Switched on at the first page's click wait and off again at the moment the mode holds the
// game (auto mode: once the second page's text has ended and its auto wait runs; skipping:
// during a wait for the scenario's timer): the second page waits for a click, with its cursor,
// as long as the player lets it, and a click goes on to the third.
TEST_F(ModeSwitchedOffTest, AModeSwitchedOffLeavesTheNextPageWaitingForTheClick) {
  asmb::Program p;
  Page(p, "森。");
  p.Rec(Opcodes::kTimerReset).Rec(Opcodes::kWaitTimer, asmb::Num(500));
  Page(p, "海。");
  const int32_t secondPage = p.Count();
  Page(p, "空。");
  const int32_t thirdPage = p.Count();
  p.Rec(Opcodes::kHalt);
  for (const Mode& mode : {kAuto, kSkip}) {
    for (const NamedWay& w : kWays) {
      SCOPED_TRACE(std::string(mode.name) + " by " + w.name);
      AtFirstPage(p);
      if (HasFatalFailure()) return;

      (this->*w.way)(mode);
      ASSERT_TRUE(Flag(mode)) << "switched on";
      if (mode.code == PrMenuItem::kCmdAuto) {
        TickUntil(PresentStatus::TimedWait);
        ASSERT_EQ(vm.tLine, secondPage) << "the second page's text has ended";
      }
      ASSERT_TRUE(PresentStatus::IsWait(loop.Status) ||
                  loop.Status == PresentStatus::MachineTimerWait);

      (this->*w.way)(mode);
      EXPECT_FALSE(Flag(mode)) << "switched off";
      RunFor(kWatchMs);
      EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
      EXPECT_EQ(vm.tLine, secondPage) << "the second page ended by itself";

      loop.UsrClickLeft();
      TickUntil(PresentStatus::ClickWaitCursor);
      EXPECT_EQ(vm.tLine, thirdPage) << "the click went on to the third page";
      loop.TIME.Forget();
    }
  }
}

// The scenario's `*wait = 400` under auto mode: a click turns auto mode off (with the message
// window shown or hidden), as switching it off in the View menu does, and the wait still ends
// after its 4 s by itself; the page after it then waits for the click.
TEST_F(ModeSwitchedOffTest, TheScenariosOwnWaitKeepsItsLengthWhateverAutoModeDoes) {
  asmb::Program p;
  Page(p, "森。");
  p.Rec(Opcodes::kWait, asmb::Num(400));
  Page(p, "海。");
  const int32_t afterWait = p.Count();
  p.Rec(Opcodes::kHalt);
  const struct {
    const char* name;
    bool bodyVisible;
    std::function<void()> act;
  } cases[] = {
      {"a click", true, [this] { loop.UsrClickLeft(); }},
      {"a click with the message window hidden", false, [this] { loop.UsrClickLeft(); }},
      {"the View menu", true, [this] { bar.Choose("ViewAuto"); }},
  };
  constexpr int kWaitMs = 4000;
  constexpr int kActAtMs = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AtFirstPage(p);
    if (HasFatalFailure()) return;
    ram.MENU->DoMenu(PrMenuItem::kCmdAuto);
    ASSERT_EQ(loop.Status, PresentStatus::TimedWait) << "the scenario's wait began at once";

    RunFor(kActAtMs);
    screen.LT[0].Vis = c.bodyVisible;
    c.act();
    EXPECT_FALSE(ram.MENU->kAuto);
    EXPECT_EQ(loop.Status, PresentStatus::TimedWait) << "the wait goes on";
    RunFor(kWaitMs - kActAtMs - 1);
    EXPECT_EQ(loop.Status, PresentStatus::TimedWait) << "the wait ended early";
    RunFor(2);
    EXPECT_NE(loop.Status, PresentStatus::TimedWait) << "the wait did not end at its time";
    TickUntil(PresentStatus::ClickWaitCursor);
    EXPECT_EQ(vm.tLine, afterWait) << "the page after the wait";
    RunFor(kWatchMs);
    EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor) << "the page after it waits";
    loop.TIME.Forget();
  }
}

// A click during a wait for a sound or during a movie ends the wait or the movie, as without a
// mode, and auto mode or skipping stays on: the page after it is not waited for.
TEST_F(ModeSwitchedOffTest, AClickEndsASoundWaitOrAMovieAndLeavesTheModeOn) {
  // The movie's pictures are decoded ahead of the test's clock.
  platform::MoviePlayback::Settling = true;
  const int32_t sound = files.Arc.Apd("se/click.wav");
  const int32_t movie = files.Arc.Apd("mov/op.mpg");
  const struct {
    const char* name;
    PresentStatus::Code status;
    std::function<void(asmb::Program&)> lines;
  } moments[] = {
      {"a sound wait", PresentStatus::TrackWait,
       [sound](asmb::Program& p) {
         p.Rec(Opcodes::kBgmLoad + kEffects, asmb::RawInt(sound))
             .Rec(Opcodes::kBgmPlay + kEffects)
             .Rec(Opcodes::kWaitTrack, asmb::Num(kEffects));
       }},
      {"a movie", PresentStatus::Movie,
       [movie](asmb::Program& p) {
         p.Rec(Opcodes::kMovieLoad, asmb::RawInt(movie))
             .Rec(Opcodes::kMovieShow)
             .Rec(Opcodes::kMoviePlay);
       }},
  };
  for (const Mode& mode : {kAuto, kSkip}) {
    for (const auto& m : moments) {
      SCOPED_TRACE(std::string(mode.name) + ", " + m.name);
      asmb::Program p;
      Page(p, "森。");
      m.lines(p);
      Page(p, "海。");
      const int32_t after = p.Count();
      Page(p, "空。");
      p.Rec(Opcodes::kHalt);
      AtFirstPage(p);
      if (HasFatalFailure()) return;
      ram.MENU->DoMenu(mode.code);
      TickUntil(m.status);
      ASSERT_EQ(loop.Status, m.status) << "the moment was not reached";

      loop.UsrClickLeft();
      EXPECT_NE(loop.Status, m.status) << "the click did not end it";
      EXPECT_TRUE(Flag(mode)) << "the click switched the mode off";
      for (int ms = 0; ms < 10000 && vm.tLine < after; ++ms) TickAfter(1);
      EXPECT_GE(vm.tLine, after) << "the page after it was not reached";
      loop.TIME.Forget();
      loop.CloseVideo();
    }
  }
}

}  // namespace modeswitchedofftest
}  // namespace
