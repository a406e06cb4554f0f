#include <gtest/gtest.h>

#include <vector>

#include "app/Globals.h"
#include "support/ModalDriver.h"
#include "player/WinMain.h"
#include "support/TimerWindow.h"
#include "ui/WinTemplate.h"

namespace {

using testsupport::TimerWindow;

// A dialog of the test's own that notes how the main window's timer stood when Opening came.
class ProbeDialog final : public WinTemplate {
 public:
  ProbeDialog() : WinTemplate(platform::DialogWindow::Kind::Modal) { Open(); }

  int openings = 0;
  int pausesAtOpening = -1;  // -1: no main window

 private:
  void Opening() override {
    ++openings;
    auto* recorder = dynamic_cast<TimerWindow*>(Globals::WND);
    if (recorder) pausesAtOpening = recorder->pauses;
  }
};

class WinTemplateTest : public testing::Test {
 protected:
  void SetUp() override { Globals::WND = &main; }
  void TearDown() override { Globals::WND = nullptr; }

  TimerWindow main;
};

TEST_F(WinTemplateTest, TheTimerStandsStillFromCreationToClose) {
  {
    ProbeDialog dialog;
    EXPECT_EQ(dialog.openings, 1);
    EXPECT_EQ(dialog.pausesAtOpening, 1);  // stopped before the window prepares itself
    EXPECT_FALSE(main.running);
    dialog.Close();
    EXPECT_TRUE(main.running);
    dialog.Close();
  }
  // Neither the second close nor the release restarts it again.
  EXPECT_EQ(main.pauses, 1);
  EXPECT_EQ(main.resumes, 1);
  {
    ProbeDialog unclosed;
    EXPECT_FALSE(main.running);
  }
  EXPECT_TRUE(main.running);
  EXPECT_EQ(main.resumes, 2);
}

TEST_F(WinTemplateTest, NestedDialogsHoldTheTimerUntilTheLastCloses) {
  // The real main window: its timer's switch counts the dialogs open over it.
  WinMain real;
  real.CreateControls();
  Globals::WND = &real;
  {
    testsupport::ModalDriver driver({[&](platform::DialogWindow& window) {
      EXPECT_FALSE(real.TIME.Framework.Ticking()) << "no tick inside the modal wait";
      window.Hide();
    }});
    ProbeDialog first;
    ProbeDialog second;
    second.ShowModal();
    second.Close();
    EXPECT_FALSE(real.TIME.Framework.Ticking()) << "the first dialog is still open";
    first.Close();
    EXPECT_TRUE(real.TIME.Framework.Ticking());
    first.Close();  // a second close of the same dialog counts once
    EXPECT_EQ(real.PauseDepth(), 0);
  }
  Globals::WND = &main;
}

TEST_F(WinTemplateTest, WithoutAMainWindowOpeningStillComes) {
  Globals::WND = nullptr;
  ProbeDialog dialog;
  EXPECT_EQ(dialog.openings, 1);
  EXPECT_EQ(dialog.pausesAtOpening, -1);
  dialog.Close();
  EXPECT_EQ(main.pauses + main.resumes, 0);
}

TEST_F(WinTemplateTest, TheModalWaitEndsWhenTheWindowHides) {
  std::vector<bool> runningDuringWait;
  testsupport::ModalDriver driver({[&](platform::DialogWindow& window) {
    runningDuringWait.push_back(main.running);
    EXPECT_TRUE(window.Visible());
    window.Hide();
  }});
  ProbeDialog dialog;
  dialog.ShowModal();
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_EQ(runningDuringWait, std::vector<bool>{false});
  EXPECT_FALSE(dialog.Window().Visible());
  EXPECT_FALSE(main.running);  // hidden is not closed: the owner closes
  dialog.Close();
  EXPECT_TRUE(main.running);
}

// A window that pauses only while it is the active one, as the inspector does.
class InspectorLike final : public WinTemplate {
 public:
  InspectorLike() : WinTemplate(platform::DialogWindow::Kind::Document) {
    FollowActivation();
    Open();
  }
};

// While a dialog that pauses the game is open, the game's clicks, keys and wheel reach nothing
// (they bring the dialog forward); once it closes they reach the game again. A window that
// pauses only while active keeps no input from the game.
TEST_F(WinTemplateTest, APausingDialogKeepsTheGamesInputFromIt) {
  struct CountingWindow : TimerWindow {
    void UsrClickLeft() override { ++taken; }
    void UsrClickRight() override { ++taken; }
    void UsrCurKey(int32_t) override { ++taken; }
    int taken = 0;
  } game;
  Globals::WND = &game;
  WinMain::PausingWindow = WinTemplate::PausingWindow;
  game.Active = true;
  const auto input = [&] {
    const int before = game.taken;
    platform::KeyPress key;
    key.Key = platform::KeyPress::Code::Return;
    game.WindowKeyDown(key);
    game.WindowMouseDown(3, 3, true);
    game.WindowWheel(1);
    return game.taken - before;
  };
  EXPECT_EQ(input(), 3);
  {
    ProbeDialog dialog;
    EXPECT_TRUE(WinTemplate::PausingWindow(false));
    EXPECT_EQ(input(), 0);
    {
      InspectorLike inspector;
      EXPECT_EQ(input(), 0) << "the dialog still stands open";
    }
    dialog.Close();
    EXPECT_EQ(input(), 3);
  }
  InspectorLike inspector;
  EXPECT_FALSE(WinTemplate::PausingWindow(true));
  EXPECT_EQ(input(), 3);
  WinMain::PausingWindow = nullptr;
}

}  // namespace
