// The menu buttons that setting.txt made and showed stay after a window size that a scenario
// runs: the size clears the layers and the message windows, not them. Each button shows its
// face at its place on the new screen, in the row of what it may do, and a click on it does
// what its face says, in both forms of the game and after a load of a save made at the new
// size. A button the new screen holds in part shows that part and answers the pointer there
// only.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ExampleLibrary.h"
#include "GameForms.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "platform/FileDialog.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "support/ButtonSheet.h"
#include "support/Colours.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {
namespace windowsizemenubuttonstest {

using Lines = std::vector<std::string>;
using testsupport::Argb;
using testsupport::kSheetColours;

struct Button {
  const char* command;  // as setting.txt names it
  int32_t code;
};
// Every command a menu button can run, in the order the buttons are made.
constexpr Button kButtons[] = {
    {"prefs", PrMenuItem::kCmdPrefs},       {"fullscreen", PrMenuItem::kCmdFullScreen},
    {"load", PrMenuItem::kCmdLoad},         {"save", PrMenuItem::kCmdSave},
    {"saveas", PrMenuItem::kCmdSaveAs},     {"auto", PrMenuItem::kCmdAuto},
    {"title", PrMenuItem::kCmdTitle},       {"backlog", PrMenuItem::kCmdBackLog},
    {"skipread", PrMenuItem::kCmdNextRead}, {"skipselect", PrMenuItem::kCmdNextSel},
};
constexpr int kCount = int(std::size(kButtons));
// Five to a row, all on the 640 x 480 screen of the setting and on the scenario's screens.
constexpr int kPerRow = 5;
int Left(int n) { return 10 + (manualplay::kButtonCellWidth + 5) * (n % kPerRow); }
int Top(int n) { return 10 + (manualplay::kButtonCellHeight + 10) * (n / kPerRow); }

std::string SettingLines() {
  std::string lines;
  for (int n = 0; n < kCount; ++n) {
    lines += std::string("*menu.button.set = button : ") + kButtons[n].command + "\n";
    lines += "*menu.button.pos = " + std::to_string(Left(n)) + ", " + std::to_string(Top(n)) + "\n";
  }
  // The file commands and the title are the game's to allow; allowed, they may act at a page.
  return lines + "*menu.allbutton.visible = 1\n*menu.load.enabled = 1\n"
                 "*menu.saveas.enabled = 1\n*menu.title.enabled = 1\n";
}

// The page, the size, the save at the new size, then the two waits the buttons are tried at:
// a click wait with no window, and a page (where the file commands and the back log may act),
// not read yet. The choice after it ends the skips that a button may start.
std::string Scenario(std::string_view size) {
  return "VlkrUTF8\n"
         "ページです。\n"
         "*window.size = " + std::string(size) + "\n"
         "*savelocal = sized\n"
         "*click\n"
         "大きさの後のページ。\n"
         "*select = 進む : *jmp = @next\n"
         "@next\n";
}
enum class Wait { kClick, kPage };
constexpr Wait kWaits[] = {Wait::kClick, Wait::kPage};
const char* NameOf(Wait wait) { return wait == Wait::kClick ? "at the *click" : "at the page"; }
// Steps of the game's clock that reach the wait from the start or from a load.
constexpr int kMostSteps = 20000;

// What a click can change: the modes, the screen, the dialogs shown and where the game stands.
struct Standing {
  bool full = false;
  bool autoMode = false;
  bool skipRead = false;
  bool skipSelect = false;
  bool saveChanged = false;
  int32_t status = 0;
  int32_t line = 0;
  int prefs = 0;
  int opens = 0;
  int saves = 0;
  bool operator==(const Standing&) const = default;
};

std::string Show(const Standing& s) {
  return "full " + std::to_string(s.full) + ", auto " + std::to_string(s.autoMode) +
         ", skip read " + std::to_string(s.skipRead) + ", skip select " +
         std::to_string(s.skipSelect) + ", changed " + std::to_string(s.saveChanged) +
         ", status " + std::to_string(s.status) + ", line " + std::to_string(s.line) +
         ", preferences " + std::to_string(s.prefs) + ", load dialogs " +
         std::to_string(s.opens) + ", save dialogs " + std::to_string(s.saves);
}

// Whether the change from `before` to `after` is the command's own. A skip goes on from the
// wait at once, and may end before the click returns.
bool Ran(int32_t code, const Standing& before, const Standing& after) {
  switch (code) {
    case PrMenuItem::kCmdLoad: return after.opens == before.opens + 1;
    case PrMenuItem::kCmdSave: return before.saveChanged && !after.saveChanged;
    case PrMenuItem::kCmdSaveAs: return after.saves == before.saves + 1;
    case PrMenuItem::kCmdTitle: return after.status == PresentStatus::LeaveForTitle;
    case PrMenuItem::kCmdPrefs: return after.prefs == before.prefs + 1;
    case PrMenuItem::kCmdAuto: return after.autoMode != before.autoMode;
    case PrMenuItem::kCmdBackLog: return after.status == PresentStatus::BackLog;
    case PrMenuItem::kCmdNextRead: return after.skipRead || after.line != before.line;
    case PrMenuItem::kCmdNextSel: return after.skipSelect || after.line != before.line;
    default: return after.full != before.full;
  }
}

class WindowSizeMenuButtonsTest : public manualplay::FormTest {
 protected:
  void SetUp() override {
    keptFileDialog_ = platform::FileDialog::WhenShown;
    platform::FileDialog::WhenShown = [this](const platform::FileDialog::Request& request) {
      ++(request.What == platform::FileDialog::Mode::Open ? opens_ : saves_);
      return platform::FolderItem();
    };
  }
  void TearDown() override {
    platform::FileDialog::WhenShown = keptFileDialog_;
    if (Window().FullScr) Window().FullScreenWindow();
    FormTest::TearDown();
  }

  std::string StartSized(std::string_view size) {
    return Start("menu buttons and a window size", Scenario(size), SettingLines());
  }
  // Plays on to the wait after the size, every wait before it ended by a click; false when it
  // does not come.
  bool ToThe(Wait wait) {
    for (int ms = 0; ms < kMostSteps && !At(wait) && !App::Qing; ++ms) {
      if (PresentStatus::IsClickWait(Window().Status)) {
        Window().UsrClickLeft();
      } else if (Window().Status == PresentStatus::Idle && !Window().TIME.mRunning) {
        game.Play(1, 0);  // the start, or the machine let go after a load
      } else {
        game.Game().Tick();
      }
    }
    return At(wait);
  }
  // At the click wait on the new screen, with the page's window or without.
  bool At(Wait wait) {
    return PresentStatus::IsClickWait(Window().Status) &&
           Globals::MGW.Width() != manualplay::ExampleGame::kScreenWidth &&
           Screen().LT[0].Vis == (wait == Wait::kPage);
  }
  // The game started anew from its files and played to the wait.
  bool Afresh(Wait wait) { return game.Restart() == "" && ToThe(wait); }
  // The game started anew from its files, its save made at the new size loaded and played on
  // to the wait.
  bool Loaded(Wait wait) { return game.Restart() == "" && game.Load("sized") && ToThe(wait); }
  // The screen as "w x h", the window picture's.
  static std::string ScreenSize() {
    return std::to_string(Globals::MGW.Width()) + " x " + std::to_string(Globals::MGW.Height());
  }

  WinMain& Window() { return game.Game().Window(); }
  ScreenMgr& Screen() { return game.Game().Screen(); }
  MemoryMgr& Memory() { return game.Game().Memory(); }
  const PrMenuItem& Commands() { return *Memory().MENU; }

  Standing Now() {
    const PrMenuItem& m = Commands();
    return {Window().FullScr,  m.kAuto,  m.kNextRead, m.kNextSel, Memory().SAVE->Changed,
            Window().Status,   game.Game().Machine().tLine, prefs_, opens_, saves_};
  }
  // A press and a release at the point of the screen picture, as the window gets them.
  void ClickAt(int x, int y) {
    Window().WindowMouseDown(Window().GWX + x, Window().GWY + y, false);
    Window().WindowMouseUp(Window().GWX + x, Window().GWY + y);
  }
  // The face at a point of the screen picture: the colour of a sheet's row, or what else, as
  // "#AARRGGBB".
  static std::string Pixel(int x, int y) { return Hex(Globals::MGW.Pixel(x, y)); }
  static std::string Row(ButtonState::Code row) { return Hex(Argb(kSheetColours[size_t(row)])); }
  static std::string Hex(uint32_t argb) {
    char text[12];
    std::snprintf(text, sizeof text, "#%08X", unsigned(argb));
    return text;
  }
  // The row a button's face shows when it is drawn as what its command may do now.
  ButtonState::Code RowOf(int32_t code) {
    return Commands().IsEnabled(code) ? ButtonState::Normal : ButtonState::Disabled;
  }

  // At the wait the game stands at, the button's face shows at its place in its row, and a
  // click on it runs its command when the face says it may, and changes nothing otherwise.
  void ExpectShownAndActing(int n, int x, int y) {
    const Button& b = kButtons[n];
    SCOPED_TRACE(std::string("the ") + b.command + " button");
    Memory().MENU->OpenPrefs = [this] { ++prefs_; };
    const ButtonState::Code row = RowOf(b.code);
    EXPECT_EQ(Pixel(x, y), Row(row)) << "its face in the row of what it may do (row " << row
                                     << "; black: no face)";
    const Standing before = Now();
    ClickAt(x, y);
    const Standing after = Now();
    if (row == ButtonState::Normal) {
      EXPECT_TRUE(Ran(b.code, before, after))
          << "its click ran no command: before " << Show(before) << "; after " << Show(after);
    } else {
      EXPECT_EQ(after, before) << "a click on a face drawn disabled changed the game: before "
                               << Show(before) << "; after " << Show(after);
    }
  }
  // Every button shown and acting at each wait that `reach` brings the game to, anew for each.
  void ExpectEveryButton(const std::function<bool(Wait)>& reach) {
    for (const Wait wait : kWaits) {
      for (int n = 0; n < kCount; ++n) {
        SCOPED_TRACE(NameOf(wait));
        ASSERT_TRUE(reach(wait)) << "the wait after the size was not reached";
        ASSERT_EQ(ScreenSize(), "800 x 600");
        ExpectShownAndActing(n, Left(n) + 3, Top(n) + 3);
        if (Window().FullScr) Window().FullScreenWindow();
      }
    }
    EXPECT_EQ(game.Messages(), Lines{});
  }

  int prefs_ = 0;
  int opens_ = 0;
  int saves_ = 0;

 private:
  std::function<platform::FolderItem(const platform::FileDialog::Request&)> keptFileDialog_;
};

TEST_P(WindowSizeMenuButtonsTest, EveryShownButtonStaysAndActsAfterTheSize) {
  ASSERT_EQ(StartSized("800, 600"), "");
  ExpectEveryButton([this](Wait wait) { return Afresh(wait); });
}

TEST_P(WindowSizeMenuButtonsTest, EveryShownButtonStaysAndActsAfterALoadOfASaveAtTheSize) {
  ASSERT_EQ(StartSized("800, 600"), "");
  ASSERT_TRUE(ToThe(Wait::kClick));
  ExpectEveryButton([this](Wait wait) { return Loaded(wait); });
}

// 160 x 80 holds the first button whole, the second cut at its right edge through the part of
// its face that answers the pointer, the sixth cut at its bottom, and nothing of the others.
TEST_P(WindowSizeMenuButtonsTest, AButtonTheScreenCutsShowsAndActsOnItsPartOnTheScreenOnly) {
  ASSERT_EQ(StartSized("160, 80"), "");
  ASSERT_TRUE(ToThe(Wait::kClick));
  ASSERT_EQ(ScreenSize(), "160 x 80");
  constexpr int kCut = 1;
  const int edge = Globals::MGW.Width();
  ASSERT_LT(Left(kCut), edge);
  ASSERT_GT(Left(kCut) + manualplay::kButtonCellWidth / 2, edge + 3)
      << "the part that answers the pointer reaches past the edge";
  const std::string shown = Pixel(Left(kCut) + 3, Top(kCut) + 3);
  ASSERT_EQ(shown, Row(RowOf(kButtons[kCut].code)));
  // The pointer beyond the edge (the band beside a full screen) is over no face.
  const Standing before = Now();
  Window().WindowMouseMove(Window().GWX + edge + 3, Window().GWY + Top(kCut) + 3);
  EXPECT_EQ(Pixel(Left(kCut) + 3, Top(kCut) + 3), shown) << "the face followed a pointer off it";
  ClickAt(edge + 3, Top(kCut) + 3);
  EXPECT_EQ(Now(), before) << "a press beyond the edge acted: " << Show(Now());
  EXPECT_EQ(Pixel(Left(kCut) + 3, Top(kCut) + 3), shown) << "the face was pressed off it";
  for (const int n : {0, kCut, kPerRow}) {
    ASSERT_TRUE(Afresh(Wait::kClick));
    ExpectShownAndActing(n, Left(n) + 3, Top(n) + 3);
    if (Window().FullScr) Window().FullScreenWindow();
  }
  EXPECT_EQ(game.Messages(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowSizeMenuButtonsTest, manualplay::BothForms(),
                         manualplay::FormName);

}  // namespace windowsizemenubuttonstest
}  // namespace
