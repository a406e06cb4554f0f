// The right-click menu: which rows it offers in which groups, and what a chosen row runs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/PopupMenu.h"
#include "player/PresentStatus.h"
#include "support/GameFixture.h"
#include "ui/PrMenuItem.h"

namespace {

using Rows = std::vector<std::string>;

class RightClickTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
  }
  void TearDown() override {
    platform::PopupMenu::WhenPopup = nullptr;
    GameFixture::TearDown();
  }
  Rows Offered() {
    platform::PopupMenu popup;
    popup.AddRow("left over");
    opened = menu.OpenCMM(popup);
    return popup.Rows();
  }

  PrMenuItem& menu = *ram.MENU;
  bool opened = false;
};

TEST_F(RightClickTest, RowsComeInGroupsOfWhatIsAvailable) {
  struct Case {
    PresentStatus::Code status;
    std::function<void()> setup;
    Rows want;
  };
  const auto none = [] {};
  const Case cases[] = {
      {PresentStatus::ClickWaitCursor, none,
       {"メッセージ非表示", "-", "オート", "バックログ", "-", "次の選択肢まで早送り", "-", "環境設定...",
        "-", "フルスクリーン"}},
      // The read-skip row only with skipping to the next choice; load and save as together.
      {PresentStatus::ClickWaitCursor,
       [this] {
         files.IsVKD = true;
         vm.Read.IsRead = true;
         menu.LoadEnabled = menu.SaveEnabled = true;
         menu.BackDisabled = true;
       },
       {"メッセージ非表示", "-", "オート", "-", "既読スキップ", "次の選択肢まで早送り", "-",
        "ロード...", "別名でセーブ...", "-", "環境設定...", "-", "フルスクリーン"}},
      // In the back log the back-log command is available, but its row goes with auto mode.
      {PresentStatus::BackLog, none, {"環境設定...", "-", "フルスクリーン"}},
      {PresentStatus::BackLog, [this] { menu.kAuto = true; },
       {"オート", "バックログ", "-", "環境設定...", "-", "フルスクリーン"}},
      // Saving over the current file and the title are never offered.
      {PresentStatus::Choice,
       [this] {
         menu.SaveEnabled = menu.TitleEnabled = true;
         ram.SAVE->sFile = platform::FolderItem("/tmp/a.sav");
         ram.SAVE->Changed = true;
       },
       {"別名でセーブ...", "-", "環境設定...", "-", "フルスクリーン"}},
      // A game-drawn screen holds the play: no file rows.
      {PresentStatus::ClickWaitCursor,
       [this] {
         menu.LoadEnabled = menu.SaveEnabled = true;
         ram.SAVE->BufTemp = "held";
         screen.LT[0].Vis = true;
         window.FullScr = true;
       },
       {"メッセージ非表示", "-", "オート", "バックログ", "-", "次の選択肢まで早送り", "-", "環境設定...",
        "-", "ウインドウ表示"}},
      {PresentStatus::Idle, none, {}},
  };
  for (const Case& c : cases) {
    menu = PrMenuItem();
    *ram.SAVE = SaveLocal();
    files.IsVKD = false;
    vm.Read.IsRead = false;
    window.FullScr = false;
    screen.LT[0].Vis = true;
    window.Status = c.status;
    c.setup();
    EXPECT_EQ(Offered(), c.want) << "status " << c.status;
    EXPECT_EQ(opened, !c.want.empty());
  }
}

TEST_F(RightClickTest, TheMessageRowNamesWhatItWillDo) {
  window.Status = PresentStatus::ClickWaitCursor;
  screen.LT[0].Vis = false;
  EXPECT_EQ(Offered().front(), "メッセージ表示");
  EXPECT_EQ(PrMenuItem::TxtFullScr(true), "ウインドウ表示");
  EXPECT_EQ(PrMenuItem::TxtFullScr(false), "フルスクリーン");
}

TEST_F(RightClickTest, TheChosenRowRunsItsCommand) {
  window.Status = PresentStatus::ClickWaitCursor;
  screen.LT[0].Vis = true;
  std::vector<Rows> shown;
  std::string choice;
  platform::PopupMenu::WhenPopup = [&](const Rows& rows) {
    shown.push_back(rows);
    return choice;
  };
  choice = "オート";
  window.UsrClickRight();
  EXPECT_TRUE(menu.kAuto);
  choice = "メッセージ非表示";
  window.UsrClickRight();
  EXPECT_FALSE(screen.LT[0].Vis);
  choice = "フルスクリーン";
  window.UsrClickRight();
  EXPECT_TRUE(window.FullScr);
  window.calls.clear();
  choice = "バックログ";
  window.UsrClickRight();
  window.Status = PresentStatus::BackLog;
  window.CMM1_Action("バックログ");
  EXPECT_EQ(window.calls, (std::vector<std::string>{"BackEntry", "BackExit"}));
  choice = "";  // dismissed
  window.calls.clear();
  window.UsrClickRight();
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(shown.size(), 5u);
  // With nothing available no menu opens.
  window.Status = PresentStatus::Idle;
  menu.kAuto = false;
  window.UsrClickRight();
  EXPECT_EQ(shown.size(), 5u);
}

// The game waits while the menu is open, whether a row is chosen or the menu dismissed: no
// step of the timer can change what the rows offer.
TEST_F(RightClickTest, TheGameWaitsWhileTheMenuIsOpen) {
  window.Status = PresentStatus::ClickWaitCursor;
  screen.LT[0].Vis = true;
  for (const std::string choice : {"オート", ""}) {
    bool tickingUnder = true;
    platform::PopupMenu::WhenPopup = [&](const Rows&) {
      tickingUnder = window.TIME.Framework.Enabled();
      return choice;
    };
    window.UsrClickRight();
    EXPECT_FALSE(tickingUnder) << "row \"" << choice << "\"";
    EXPECT_TRUE(window.TIME.Framework.Enabled()) << "row \"" << choice << "\"";
    EXPECT_EQ(window.PauseDepth(), 0);
  }
}

// A mode's row shows the check box of its menu bar item, marked while the mode is on; the
// other rows show none.
TEST_F(RightClickTest, TheModeRowsCarryTheMenuBarsCheckMarks) {
  using Check = platform::PopupMenu::Check;
  using Marks = std::vector<std::pair<std::string, Check>>;
  struct Case {
    PresentStatus::Code status;
    std::function<void()> setup;
    Marks want;  // the rows that show a check box
  };
  const auto none = [] {};
  const Case cases[] = {
      {PresentStatus::ClickWaitCursor, none,
       {{"オート", Check::Off}, {"バックログ", Check::Off}, {"次の選択肢まで早送り", Check::Off}}},
      {PresentStatus::ClickWaitCursor, [this] { menu.kAuto = true; },
       {{"オート", Check::On}, {"バックログ", Check::Off}, {"次の選択肢まで早送り", Check::Off}}},
      {PresentStatus::ClickWaitCursor,
       [this] {
         files.IsVKD = true;
         vm.Read.IsRead = true;
         menu.kNextRead = true;
       },
       {{"オート", Check::Off}, {"バックログ", Check::Off}, {"既読スキップ", Check::On},
        {"次の選択肢まで早送り", Check::Off}}},
      // At a choice only the running modes are offered, to be switched off.
      {PresentStatus::Choice, [this] { menu.kAuto = true; }, {{"オート", Check::On}}},
      {PresentStatus::Choice,
       [this] { menu.kNextSel = true; },
       {{"次の選択肢まで早送り", Check::On}}},
      {PresentStatus::BackLog,
       [this] {
         menu.kAuto = true;
         menu.kBack = true;
       },
       {{"オート", Check::On}, {"バックログ", Check::On}}},
  };
  for (const Case& c : cases) {
    menu = PrMenuItem();
    files.IsVKD = false;
    vm.Read.IsRead = false;
    screen.LT[0].Vis = true;
    window.Status = c.status;
    c.setup();
    platform::PopupMenu popup;
    menu.OpenCMM(popup);
    Marks marks;
    for (size_t i = 0; i < popup.Rows().size(); ++i) {
      if (popup.Checks()[i] != Check::None) marks.emplace_back(popup.Rows()[i], popup.Checks()[i]);
    }
    EXPECT_EQ(marks, c.want) << "status " << c.status;
  }
}

// At a choice a running mode's row is offered, and choosing it switches the mode off.
TEST_F(RightClickTest, AtAChoiceARunningModeIsSwitchedOff) {
  std::string choice;
  platform::PopupMenu::WhenPopup = [&](const Rows&) { return choice; };
  window.Status = PresentStatus::Choice;
  for (const auto& [row, mode] : {std::pair{"オート", &PrMenuItem::kAuto},
                                  std::pair{"次の選択肢まで早送り", &PrMenuItem::kNextSel}}) {
    menu.*mode = true;
    choice = row;
    window.UsrClickRight();
    EXPECT_FALSE(menu.*mode) << row;
  }
}

TEST_F(RightClickTest, AClickStopsOneModeAtATime) {
  menu.kAuto = menu.kNextSel = menu.kNextRead = true;
  menu.StopAutoSkip();
  EXPECT_FALSE(menu.kAuto);
  EXPECT_TRUE(menu.kNextSel && menu.kNextRead);
  menu.StopAutoSkip();
  EXPECT_FALSE(menu.kNextSel);
  EXPECT_TRUE(menu.kNextRead);
  menu.StopAutoSkip();
  EXPECT_FALSE(menu.kNextRead);
  menu.StopAutoSkip();  // nothing on: nothing changes
  EXPECT_FALSE(menu.kAuto || menu.kNextSel || menu.kNextRead);
}

}  // namespace
