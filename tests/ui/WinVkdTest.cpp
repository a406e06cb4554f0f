// The packaging window over a development game: what its opening offers, the refusals it
// shows as cautions, the options, the close box, and a packaging after which the game goes
// on where it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CompileWindowFixture.h"
#include "support/ModalDriver.h"
#include "ui/WinVkd.h"

namespace {

using compilewin::Lines;
using platform::DialogWindow;
using testsupport::ModalDriver;

class WinVkdTest : public compilewin::CompileWindowFixture {
 protected:
  void SetUp() override {
    CompileWindowFixture::SetUp();
    StartGame();
  }
  // Nothing was compiled or written, and the game is as it was.
  void ExpectUntouched(const compilewin::RunningGame& before) {
    EXPECT_EQ(Running(), before);
    EXPECT_FALSE(RootHas("src.vkd"));
    EXPECT_FALSE(RootHas("compiled.txt"));
  }
};

TEST_F(WinVkdTest, TheOpeningOffersTheScenarioOnlyWayOnlyBesideSrcBak) {
  dev.pVKD->JpegOmit = true;
  for (const bool bak : {false, true}) {
    SCOPED_TRACE(bak);
    if (bak) dir.Write("src.bak", "an earlier package");
    WinVkd window;
    const DialogWindow& w = window.Window();
    EXPECT_EQ(w.Title(), "Velkor: dataフォルダのコンパイル");
    EXPECT_EQ(w.Width(), 500);
    EXPECT_EQ(w.Height(), 300);
    EXPECT_EQ(w.ButtonEnabled(WinVkd::kScenarioOnly), bak);
    EXPECT_TRUE(w.ButtonEnabled(WinVkd::kEverything));
    EXPECT_EQ(w.Value(window.CheckCpl1), 1);
    EXPECT_EQ(w.Value(window.CheckCpl2), 1);
    EXPECT_FALSE(main.running);
    for (const int hidden : {window.CheckBox1, window.PopupMenu1, window.CheckCpl9}) {
      EXPECT_FALSE(w.ControlVisible(hidden));
      EXPECT_FALSE(w.Enabled(hidden));
    }
  }
  EXPECT_TRUE(main.running);
}

TEST_F(WinVkdTest, RefusalsAreCautionsAndCompileNothing) {
  const compilewin::RunningGame before = Running();
  struct Case {
    const char* name;
    bool bak;          // src.bak lies in the root at the opening
    bool bakGone;      // and is removed before the button is pressed
    bool arc;          // an earlier arc.vkd lies in the root
    bool root;         // the game root is known
    int button;
    std::string caution;
  };
  const Case cases[] = {
      {"src.bak gone after the opening", true, true, false, true, WinVkd::kScenarioOnly,
       "元のsrc.vkdがありません"},
      {"no game root", true, false, false, false, WinVkd::kScenarioOnly,
       "元のsrc.vkdにアクセスできません"},
      {"archive in the way, scenario only", true, false, true, true, WinVkd::kScenarioOnly,
       "arc.vkdという名前のファイルが書き出し先に存在します"},
      {"archive in the way, everything", false, false, true, true, WinVkd::kEverything,
       "arc.vkdという名前のファイルが書き出し先に存在します"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cautions.clear();
    App::Root = platform::FolderItem(dir.Path());
    std::filesystem::remove(dir.Path() / "src.bak");
    std::filesystem::remove(dir.Path() / "arc.vkd");
    if (c.bak) dir.Write("src.bak", "an earlier package");
    if (c.arc) dir.Write("arc.vkd", "an earlier archive");
    WinVkd window;
    if (c.bakGone) std::filesystem::remove(dir.Path() / "src.bak");
    if (!c.root) App::Root = {};
    window.Window().Show();
    window.PushPak1_Action(c.button);
    EXPECT_EQ(cautions, Lines{c.caution});
    EXPECT_FALSE(window.Window().Visible());
    EXPECT_TRUE(main.running) << "the window closed";
    ExpectUntouched(before);
    if (c.arc) {
      EXPECT_EQ(RootFile("arc.vkd"), "an earlier archive");
    }
  }
}

TEST_F(WinVkdTest, TheOptionsFollowTheCheckBoxesAndOutliveTheWindow) {
  {
    WinVkd window;
    window.Window().PressControl(window.CheckCpl1);
    window.Window().PressControl(window.CheckCpl2);
    EXPECT_FALSE(dev.pVKD->Logged);
    EXPECT_TRUE(dev.pVKD->JpegOmit);
    // The split options are never offered: their controls change nothing.
    window.Window().PressControl(window.CheckBox1);
    window.Window().PressControl(window.CheckCpl9);
    EXPECT_FALSE(window.Window().Enabled(window.CheckCpl9));
    EXPECT_FALSE(window.Window().Enabled(window.PopupMenu1));
    window.PushButton1_Action();
    EXPECT_FALSE(window.Window().Visible());
  }
  EXPECT_FALSE(dev.pVKD->Logged);
  EXPECT_TRUE(dev.pVKD->JpegOmit);
  WinVkd again;
  EXPECT_EQ(again.Window().Value(again.CheckCpl1), 0);
  EXPECT_EQ(again.Window().Value(again.CheckCpl2), 1);
}

TEST_F(WinVkdTest, TheCloseBoxCancels) {
  const compilewin::RunningGame before = Running();
  ModalDriver driver({[](DialogWindow& w) { w.PressCloseBox(); }});
  WinVkd::ShowPackWindow();
  DialogWindow::DeliverPending();
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_TRUE(main.running);
  EXPECT_EQ(cautions, Lines{});
  ExpectUntouched(before);
}

// The menu command packages everything; the game then goes on exactly where it was, and a
// second packaging of the scenario only continues the first one's resources from src.bak.
TEST_F(WinVkdTest, APackagingFromTheMenuLeavesTheGameWhereItWas) {
  const compilewin::RunningGame before = Running();
  WinMain::ShowPackWindow = WinVkd::ShowPackWindow;
  {
    ModalDriver driver({[](DialogWindow& w) { w.PressButton(WinVkd::kEverything); }});
    main.HelpDevCpl_Action();
    EXPECT_EQ(driver.Shown(), 1u);
  }
  WinMain::ShowPackWindow = nullptr;
  EXPECT_EQ(notices, Lines{"コンパイルが完了しました"});
  EXPECT_EQ(Running(), before);
  EXPECT_TRUE(main.running);
  ASSERT_TRUE(RootHas("src.vkd"));
  ASSERT_TRUE(RootHas("arc.vkd"));
  const std::string first = RootFile("src.vkd");

  std::filesystem::rename(dir.Path() / "src.vkd", dir.Path() / "src.bak");
  std::filesystem::remove(dir.Path() / "arc.vkd");
  ModalDriver driver({[](DialogWindow& w) { w.PressButton(WinVkd::kScenarioOnly); }});
  WinVkd::ShowPackWindow();
  EXPECT_EQ(notices, (Lines{"コンパイルが完了しました", "コンパイルが完了しました"}));
  EXPECT_EQ(Running(), before);
  EXPECT_EQ(RootFile("src.vkd"), first) << "the same game packaged from the same resources";
  EXPECT_FALSE(RootHas("arc.vkd"));
}

}  // namespace
