// Menu buttons made in setting.txt after a draw, in both forms of the game: at the click wait,
// the timed wait and the button choice that follow the draw, after the game's own load screen
// was left there, and after loading a save made just after the draw, each face is drawn in
// the row of what its click and its key do at that moment.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ExampleLibrary.h"
#include "GameForms.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"
#include "support/ButtonSheet.h"
#include "support/Colours.h"
#include "ui/PrMenuItem.h"

namespace {
namespace menubuttonfacesafterdrawtest {

using manualplay::GameForm;
using testsupport::Argb;
using testsupport::kSheetColours;

struct Button {
  const char* name;
  int32_t code;
  int left;
};
// One row along the top; Preferences and full screen are available at every wait, loading
// never before *ezloadok.
constexpr Button kButtons[] = {
    {"preferences", PrMenuItem::kCmdPrefs, 0},
    {"full screen", PrMenuItem::kCmdFullScreen, 130},
    {"load", PrMenuItem::kCmdLoad, 260},
};
constexpr std::string_view kSetting =
    "*menu.button.set = button : prefs\n"
    "*menu.button.pos = 0, 0\n"
    "*menu.button.set = button : fullscreen\n"
    "*menu.button.pos = 130, 0\n"
    "*menu.button.set = button : load\n"
    "*menu.button.pos = 260, 0\n"
    "*menu.allbutton.visible = 1\n"
    "*menu.loadscenario = filescreens@loadscreen\n";
// The page, then the draw, the save and the three moments after it.
constexpr std::string_view kScenario =
    "VlkrUTF8\n"
    "*ezloadok\n"
    "ページです。\n"
    "*draw = 1, 20\n"
    "*savelocal = afterdraw\n"
    "*wait.click\n"
    "*wait = 50\n"
    "*selectbutton.set = button: *jmp = @next\n"
    "*b.pos = 300, 300\n"
    "*b.draw = 1, 20\n"
    "@next\n"
    "次のページ。\n";
constexpr int kMostSteps = 5000;

class MenuButtonFacesAfterDrawTest : public manualplay::FormTest {
 protected:
  std::string Start() {
    ManualExample example;
    example.where = "menu buttons after a draw";
    example.text = std::string(kScenario);
    example.whole = true;
    const std::string error = GetParam() == GameForm::kPackaged
                                  ? game.Start(example, kSetting)
                                  : game.StartInMaking(example, kSetting);
    // The start scenario runs as the player's start runs it; the clock then plays it on.
    if (error.empty()) game.Game().Machine().Main();
    return error;
  }
  WinMain& Window() { return game.Game().Window(); }
  // The game clock run on until the window stands at `status`; false when it never does.
  bool PlayUntil(PresentStatus::Code status) {
    for (int k = 0; k < kMostSteps && Window().Status != status; ++k) game.Game().Tick();
    return Window().Status == status;
  }
  // Whether the game stands at a wait of the player or of time.
  bool Stopped() {
    const int32_t s = Window().Status;
    return PresentStatus::IsClickWait(s) || s == PresentStatus::TimedWait ||
           s == PresentStatus::Choice;
  }
  void ExpectFacesAsTheyAct(const std::string& when) {
    const PrMenuItem& commands = *game.Game().Memory().MENU;
    for (const Button& b : kButtons) {
      const bool available = commands.IsEnabled(b.code);
      const ButtonState::Code row = available ? ButtonState::Normal : ButtonState::Disabled;
      EXPECT_EQ(Globals::MGW.Pixel(b.left + 3, 3), Argb(kSheetColours[row]))
          << when << ": the " << b.name << " button drawn "
          << (available ? "disabled while its command is available"
                        : "ready while its command is not");
    }
  }
};

TEST_P(MenuButtonFacesAfterDrawTest, AtTheWaitsAndTheButtonChoiceAfterADraw) {
  ASSERT_EQ(Start(), "");
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWaitCursor)) << "the page";
  Window().UIClick();
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWait));
  ExpectFacesAsTheyAct("the *wait.click");
  // The game's own load screen, its page clicked to leave it without a load.
  PrMenuItem& commands = *game.Game().Memory().MENU;
  ASSERT_TRUE(commands.IsEnabled(PrMenuItem::kCmdLoad));
  commands.DoMenu(PrMenuItem::kCmdLoad);
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWaitCursor)) << "the load screen's page";
  Window().UIClick();
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWait)) << "back at the *wait.click";
  ExpectFacesAsTheyAct("the load screen left");
  Window().UIClick();
  ASSERT_TRUE(PlayUntil(PresentStatus::TimedWait));
  ExpectFacesAsTheyAct("the timed wait");
  ASSERT_TRUE(PlayUntil(PresentStatus::Choice));
  ExpectFacesAsTheyAct("the button choice");
  EXPECT_EQ(game.Messages(), std::vector<std::string>{});
}

TEST_P(MenuButtonFacesAfterDrawTest, ASaveMadeAfterADrawLoadsWithItsFacesAsTheyAct) {
  ASSERT_EQ(Start(), "");
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWaitCursor)) << "the page";
  Window().UIClick();
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWait)) << "past the save";
  ASSERT_EQ(game.Restart(), "");
  game.Game().Machine().Main();
  ASSERT_TRUE(PlayUntil(PresentStatus::ClickWaitCursor)) << "the page of the next start";
  ASSERT_TRUE(game.Load("afterdraw"));
  // The loaded game played on to the choice, each face checked at every wait it stops at:
  // the page the save was made on, the click wait after the draw, the timed wait, the choice.
  std::string stops;
  for (int stop = 0; stop < 6 && Window().Status != PresentStatus::Choice; ++stop) {
    for (int k = 0; k < kMostSteps && !Stopped(); ++k) game.Game().Tick();
    ASSERT_TRUE(Stopped()) << "the loaded game stands at status " << Window().Status;
    stops += std::to_string(Window().Status) + " ";
    ExpectFacesAsTheyAct("after the load, at status " + std::to_string(Window().Status));
    if (PresentStatus::IsClickWait(Window().Status)) {
      Window().UIClick();
    } else if (Window().Status == PresentStatus::TimedWait) {
      for (int k = 0; k < kMostSteps && Window().Status == PresentStatus::TimedWait; ++k) {
        game.Game().Tick();
      }
    }
  }
  EXPECT_EQ(Window().Status, PresentStatus::Choice) << "the waits after the load: " << stops;
  EXPECT_EQ(game.Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Forms, MenuButtonFacesAfterDrawTest, manualplay::BothForms(),
                         manualplay::FormName);

}  // namespace menubuttonfacesafterdrawtest
}  // namespace
