// The development window itself: how it opens and closes, how it stops and lets the game run,
// where it reopens, which tab it shows, its toolbar and its menus.

#include "ide/WinIDE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IDEFixture.h"
#include "ide/MenuIDE.h"
#include "platform/DesktopOpener.h"
#include "support/OtherCopy.h"
#include "support/TempDir.h"

namespace {

using idetest::IDEFixture;

class WinIDETest : public IDEFixture {
 protected:
  void TearDown() override {
    // DesktopOpener is a global, and one test replaces it with a lambda that holds a reference to
    // a local vector. Left in place, it would write to a dead object when a later test opens
    // something.
    platform::DesktopOpener = platform::OpenWithDesktop;
    IDEFixture::TearDown();
  }
  int Pauses() const { return window.PauseDepth(); }
};

TEST_F(WinIDETest, TheWindowAsItOpens) {
  WinIDE& ide = OpenIDE();
  platform::DialogWindow& w = ide.Window();
  EXPECT_EQ(w.Title(), "Velkor: 開発ウインドウ");
  EXPECT_EQ(w.Value(ide.TabPanel1), WinIDE::kTabScenario);
  EXPECT_EQ(ide.MenuBar, &MenuIDEMac());
  EXPECT_FALSE(ide.SelfOpen);
  EXPECT_FALSE(w.Enabled(ide.Variables->EditVar));
  // The toolbar's members keep their places at the left and the right, each wide enough for
  // its caption at the toolkit's fonts, each pair side by side with room between them.
  const auto place = [&](size_t i) { return w.ControlPlace(ide.BevelButton1[i]); };
  EXPECT_EQ(place(0).left, 5);
  EXPECT_GE(place(0).width, 80);
  EXPECT_EQ(place(1).left, place(0).left + place(0).width + WinIDE::kToolbarGap);
  // The right pair ends 5 short of the window's width of 560, the same margin as at the left,
  // where the first button starts at 5.
  EXPECT_EQ(place(3).left + place(3).width, 555);
  EXPECT_EQ(place(2).left + place(2).width + WinIDE::kToolbarGap, place(3).left)
      << "テキストを開く and 命令マニュアル";
  // Index 1 is the case that matters beyond the pairs: the left pair, which grows with its
  // captions, must not run into the right pair.
  for (const size_t i : {size_t{0}, size_t{1}, size_t{2}}) {
    EXPECT_LT(place(i).left + place(i).width, place(i + 1).left) << "button " << i;
  }
  w.Show();
  EXPECT_EQ(w.CutTexts(), std::vector<std::string>{});
  EXPECT_EQ(w.Width(), 560) << "the window keeps its width";
  w.Hide();
}

TEST_F(WinIDETest, OverAFullScreenGameTheWindowShowsNoMenuBar) {
  window.FullScr = true;
  WinIDE& ide = OpenIDE();
  EXPECT_FALSE(MenuIDEMac().Visible());
  EXPECT_EQ(ide.Window().Height(), 480);
  // The window is closed before FullScr changes, since the test expects the choice to be made at
  // opening. Both windows use the same bar object, so the second opening has to make visible again
  // what the first one hid.
  CloseIDE();
  window.FullScr = false;
  WinIDE& again = OpenIDE();
  EXPECT_TRUE(MenuIDEMac().Visible());
  EXPECT_GT(again.Window().Height(), 480);
}

TEST_F(WinIDETest, ResizingKeepsTheMinimumAndTheControlsFollowTheirEdges) {
  WinIDE& ide = OpenIDE();
  platform::DialogWindow& w = ide.Window();
  // Without a menu bar the window is 480 high, so the rest is the bar's share. Heights and tops
  // below add it, which keeps the test independent of the bar's real height.
  const int room = w.Height() - 480;  // the menu bar's
  using Place = platform::DialogWindow::Place;
  const Place seen = w.ControlPlace(ide.Scenario->EditSeen);
  w.Show();
  const Place edit = w.ControlPlace(ide.Variables->EditVar);
  // Asking for less than the minimum gives 560 by 200 plus the bar. Shrinking first also shows
  // that the squeeze leaves no lasting shift in the places checked after the next resize.
  w.Resize(100, 100);
  EXPECT_EQ(w.Width(), 560);
  EXPECT_EQ(w.Height(), 200 + room);
  w.Resize(800, 700 + room);
  // From 560 by 480 to 800 by 700 the window gains 240 in width and 220 in height. The audio text
  // takes both, the scenario field only the height, the toolbar button neither, and the variable
  // field moves down by 220 and widens by 240.
  EXPECT_EQ(w.ControlPlace(ide.Audio->StaticAudio), (Place{8, 187 + room, 545 + 240, 285 + 220}));
  EXPECT_EQ(w.ControlPlace(ide.Scenario->EditSeen), (Place{seen.left, seen.top, 350, 400 + 220}));
  EXPECT_EQ(w.ControlPlace(ide.BevelButton1[0]), (Place{5, 5 + room, 80, 20}));
  EXPECT_EQ(w.ControlPlace(ide.Variables->EditVar),
            (Place{edit.left, 454 + room + 220, edit.width + 240, 22}));
  w.Hide();
}

TEST_F(WinIDETest, TheGameStandsStillOnlyWhileTheWindowIsInFront) {
  struct Step {
    const char* what;
    int pauses;
  };
  WinIDE& ide = OpenIDE();
  // The window holds at most one share of the timer's pause. It takes it on opening or activation
  // and gives it back on deactivation or closing, whichever comes first; repeats must not count
  // twice.
  EXPECT_EQ(Pauses(), 1) << "opened";
  platform::DialogWindow& w = ide.Window();
  w.SimulateActivation(true);
  EXPECT_EQ(Pauses(), 1) << "activated while open: still one share";
  w.SimulateActivation(false);
  EXPECT_EQ(Pauses(), 0) << "another window in front";
  w.SimulateActivation(false);
  EXPECT_EQ(Pauses(), 0) << "a second deactivation gives back nothing more";
  w.SimulateActivation(true);
  EXPECT_EQ(Pauses(), 1) << "clicked back into";
  // Another dialog's pause is its own: the window's giving back does not end it.
  window.PauseTimer();
  w.SimulateActivation(false);
  EXPECT_EQ(Pauses(), 1);
  // The foreign share goes back first, leaving 0. Activation then takes the window's share again,
  // so that closing has one to return.
  window.ResumeTimer();
  w.SimulateActivation(true);
  CloseIDE();
  EXPECT_EQ(Pauses(), 0) << "closed";
  EXPECT_EQ(WinIDE::Current(), nullptr);
}

TEST_F(WinIDETest, ClosingWhileInactiveLeavesTheTimerRunning) {
  // Deactivation already gave the share back, so closing must not give back another. An
  // unconditional resume at closing would be one too many.
  OpenIDE().Window().SimulateActivation(false);
  CloseIDE();
  EXPECT_EQ(Pauses(), 0);
}

TEST_F(WinIDETest, ItReopensAtTheStoredPlaceOnlyWhenBothCoordinatesArePositive) {
  struct Case {
    int x, y;
    bool applied;
  };
  // Zero counts as not stored, and one bad coordinate rejects the pair: neither 0,300 nor 300,0 is
  // applied, while 1,1 is the smallest place that is.
  const std::vector<Case> cases = {{-1, -1, false}, {0, 300, false}, {300, 0, false},
                                   {1, 1, true},    {140, 150, true}};
  for (const Case& c : cases) {
    dev.pIDE->x = c.x;
    dev.pIDE->y = c.y;
    WinIDE& ide = OpenIDE();
    const bool at = ide.Window().Left() == c.x && ide.Window().Top() == c.y;
    EXPECT_EQ(at, c.applied) << c.x << "," << c.y;
    // Closing stores the window's current place even when the stored one was not applied at
    // opening. The move to 222,233 gives a place that none of the cases has.
    ide.Window().SetPosition(222, 233);
    CloseIDE();
    EXPECT_EQ(dev.pIDE->x, 222);
    EXPECT_EQ(dev.pIDE->y, 233);
  }
}

TEST_F(WinIDETest, TheTabChosenIsTheTabItReopensWith) {
  WinIDE& ide = OpenIDE();
  ide.Window().SetValue(ide.TabPanel1, WinIDE::kTabVariables);
  // The choice is recorded as soon as the tab changes, before the window closes.
  EXPECT_EQ(dev.pIDE->TabValue, WinIDE::kTabVariables);
  CloseIDE();
  WinIDE& again = OpenIDE();
  EXPECT_EQ(again.Window().Value(again.TabPanel1), WinIDE::kTabVariables);
  // Reopening sets the tab panel itself, which must not overwrite the stored choice with the
  // default tab.
  EXPECT_EQ(dev.pIDE->TabValue, WinIDE::kTabVariables);
}

TEST_F(WinIDETest, ShowingTheOpenWindowAgainKeepsItsSnapshot) {
  vm.cV.vIndex("%score", true);
  WinIDE& ide = OpenIDE();
  // The store changes behind the open window. Showing it again must return the same window with
  // the old 0 in its row; only the refresh brings the 9.
  vm.cV.vInt.at(0) = 9;
  WinIDE::ShowDevWindow();
  EXPECT_EQ(WinIDE::Current(), &ide);
  platform::TreeList& list = ide.Variables->ListVar;
  EXPECT_EQ(list.Cell(RowOf(list, "%score"), 1), "0");
  ide.BevelButton1_Action(WinIDE::kRefresh);
  EXPECT_EQ(list.Cell(RowOf(list, "%score"), 1), "9");
}

// Another copy of the game on the same folder wrote Vlkr.ini: its player set the ambient
// volume, its scenario a global. The window's refresh takes both in force as a read does, and
// this copy's next write keeps them: the refresh is no read that leaves the other copy's
// preferences behind.
TEST_F(WinIDETest, ARefreshTakesWhatAnotherCopyWroteAndTheNextWriteKeepsIt) {
  testsupport::TempDir root;
  App::Root = platform::FolderItem(root.Path());
  DeclareGame();
  vm.Ini.Load();
  const int32_t clear = vm.gV.vIndex("%!clear", true);
  vm.gV.vInt.at(size_t(clear)) = 7;
  // The test writes the store directly, so it has to name the changed variable itself before Save.
  vm.Ini.Assigned("%!clear");
  ASSERT_EQ(vm.Ini.Save(), "");
  // The volume is read instead of assumed, and the other copy adds 40, so the two copies surely
  // differ. The sum has to fit one byte for the check of the file at the end.
  const int32_t ambient = audio.Tr[2].cFader;
  testsupport::OtherCopy other;
  other.Run([&] {
    other.audio.Tr[2].cFader = ambient + 40;
    other.vm.Ini.EncPref();  // its Preferences' OK
    other.vm.gV.vInt.at(size_t(other.vm.gV.vIndex("%!clear", true))) = 8;
    other.vm.Ini.Assigned("%!clear");
    ASSERT_EQ(other.vm.Ini.Save(), "");
  });
  // No button is pressed: opening the window already takes in what the other copy wrote, both the
  // global and the volume.
  WinIDE& ide = OpenIDE();
  EXPECT_EQ(vm.gV.vInt.at(size_t(clear)), 8);
  EXPECT_EQ(audio.Tr[2].cFader, ambient + 40) << "the other copy's volume in force";
  platform::TreeList& list = ide.Variables->ListVar;
  EXPECT_EQ(list.Cell(RowOf(list, "% !clear"), 1), "8");
  // This copy's scenario writes another global: the file keeps the other copy's volume.
  vm.gV.vInt.at(size_t(vm.gV.vIndex("%!other", true))) = 1;
  vm.Ini.Assigned("%!other");
  ASSERT_EQ(vm.Ini.Save(), "");
  const std::string file = testsupport::ReadFile(root.Path() / "Vlkr.ini");
  // The size is checked first so that the read at offset 68 stays inside the string. The cast
  // matters because char may be signed, and a volume above 127 would otherwise compare as
  // negative.
  ASSERT_GT(file.size(), 48u + 20u);
  EXPECT_EQ(uint8_t(file[48 + 20]), ambient + 40) << "the ambient volume in the file";
}

TEST_F(WinIDETest, TheMenuItemClosesTheWindowAndTheGameRunsAgain) {
  OpenIDE();
  EXPECT_TRUE(MenuIDEMac().Choose("FileClose"));
  // The checks come after the pending events are delivered, since the window does not have to be
  // gone when Choose returns.
  platform::DialogWindow::DeliverPending();
  EXPECT_EQ(WinIDE::Current(), nullptr);
  EXPECT_EQ(Pauses(), 0);
}

TEST_F(WinIDETest, QuitFromTheWindowsBarIsTheApplicationsQuit) {
  OpenIDE();
  // The flag is global, so the test first makes sure that it was not already set; otherwise the
  // check after the menu choice would prove nothing.
  ASSERT_FALSE(App::Qing);
  EXPECT_TRUE(MenuIDEMac().Choose("FileQuit"));
  // A development run quits without asking.
  EXPECT_TRUE(App::Qing);
}

TEST_F(WinIDETest, ThePreferencesItemStaysDisabled) {
  OpenIDE();
  MenuIDEMac().Refresh();
  EXPECT_FALSE(MenuIDEMac().Find("FilePrefs")->Available());
  // The close item in the same bar is available after the same Refresh, so the disabled
  // preferences item is not just the effect of a bar that is disabled as a whole.
  EXPECT_TRUE(MenuIDEMac().Find("FileClose")->Available());
  EXPECT_FALSE(MenuIDEMac().Choose("FilePrefs"));
}

TEST_F(WinIDETest, TheScenarioTextOpensWithTheDesktopWhenItExists) {
  testsupport::TempDir game;
  game.Write("data/story/start.txt", "こんにちは。\n");
  ASSERT_EQ(files.Init(platform::FolderItem(game.Path())), "");
  std::vector<std::string> opened;
  // The replacement records the target instead of starting a program, and returns true as a
  // successful opening would.
  platform::DesktopOpener = [&opened](const platform::DesktopRequest& request) {
    opened.push_back(request.target);
    return true;
  };
  WinIDE& ide = OpenIDE();
  // The counts are running totals: the first position opens one file and the other three must
  // leave it at one. The part before the @ is the path below the data folder; a missing file, an
  // empty position and a folder open nothing.
  const std::vector<std::pair<std::string, size_t>> cases = {
      {"story/start.txt@main", 1}, {"story/missing.txt@main", 1}, {"", 1}, {"story@x", 1}};
  for (const auto& [position, count] : cases) {
    vm.SNA.CurPtr.Anc = position;
    ide.BevelButton1_Action(WinIDE::kOpenText);
    EXPECT_EQ(opened.size(), count) << position;
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (game.Path() / "data/story/start.txt").string());
}

}  // namespace
