// What the Help menu's items and the system report key reach from the main window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "platform/DesktopOpener.h"
#include "support/GameFixture.h"
#include "ui/WinGest.h"
#include "ui/WinHelp.h"

namespace {

// Drives menu commands through the main window's MenuAction, and the system report through
// ShowSystemReport, then checks what each one reaches. A recording function stands in for the
// desktop opener, so a web address ends up in `opened` in call order and no browser starts. The
// opener, the development window hook and the help window outlive a single test, so TearDown puts
// them back before the base fixture is torn down.
class HelpReachTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    platform::DesktopOpener = [this](const platform::DesktopRequest& request) {
      opened.push_back(request.target);
      return true;
    };
  }
  void TearDown() override {
    platform::DesktopOpener = platform::OpenWithDesktop;
    WinMain::ShowDevWindow = nullptr;
    // Current() is null in tests that never opened the help. A window left open would fail the
    // null check that HelpOpensTheBuiltInHelp starts with.
    if (WinHelp* help = WinHelp::Current()) {
      help->Window().PressCloseBox();
      platform::DialogWindow::DeliverPending();
    }
    GameFixture::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(HelpReachTest, HelpOpensTheBuiltInHelp) {
  ASSERT_EQ(WinHelp::Current(), nullptr);
  EXPECT_FALSE(window.MenuAction("HelpCenter"));
  ASSERT_NE(WinHelp::Current(), nullptr);
  EXPECT_EQ(WinHelp::Current()->Window().ViewText(), WinHelp::kBuiltInHelp);
}

TEST_F(HelpReachTest, TheWebItemOpensTheGamesPageOnlyWithItsAuthor) {
  // The address stays set for both calls, so the author alone decides: empty gives kMakerURL, "作者"
  // gives the game's own address.
  ram.GLBL->URL = "https://example.org/game";
  ram.GLBL->Author = "";
  window.MenuAction("HelpURL");
  ram.GLBL->Author = "作者";
  window.MenuAction("HelpURL");
  EXPECT_EQ(opened, (std::vector<std::string>{std::string(PrGameGlobal::kMakerURL),
                                              "https://example.org/game"}));
}

// An address written as in a browser's address bar opens as https; one that is no web
// address says so instead of doing nothing.
TEST_F(HelpReachTest, TheWebItemOpensAnAddressFromWwwAndSaysWhyAnotherDoesNot) {
  ram.GLBL->Author = "作者";
  ram.GLBL->URL = "www.example.com/minato/";
  window.MenuAction("HelpURL");
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/minato/"});
  EXPECT_EQ(cautions, std::vector<std::string>{});
  // Emptied so that the next check sees the second address alone.
  opened.clear();
  ram.GLBL->URL = "example.com/minato/";
  window.MenuAction("HelpURL");
  EXPECT_EQ(opened, std::vector<std::string>{});
  EXPECT_EQ(cautions, std::vector<std::string>{
                          "サイトのアドレス example.com/minato/ は http:// か https:// で始まる"
                          "ウェブのアドレスではないため、開けません"});
}

TEST_F(HelpReachTest, TheDevelopmentWindowOnlyInADevelopmentRun) {
  int shown = 0;
  // The hook captures the local `shown` by reference, so it must not outlive this test; TearDown
  // clears it.
  WinMain::ShowDevWindow = [&] { ++shown; };
  files.IsVKD = true;
  window.MenuAction("HelpDevWin");
  EXPECT_EQ(shown, 0);
  files.IsVKD = false;
  window.MenuAction("HelpDevWin");
  EXPECT_EQ(shown, 1);
  // No manual beside the test program: nothing is opened.
  window.MenuAction("HelpDevMan");
  EXPECT_TRUE(opened.empty());
}

TEST_F(HelpReachTest, TheSystemReportLeavesTheGameRunning) {
  // Counts PauseTimer calls, so a count of 0 shows that opening the report did not pause the game
  // through it.
  struct CountingWindow : WinMain {
    void PauseTimer() override { ++pauses; }
    int pauses = 0;
  } main;
  Globals::WND = &main;
  main.ShowSystemReport();
  WinGest& report = WinGest::Instance();
  EXPECT_TRUE(report.Window().Visible());
  EXPECT_EQ(report.Window().Title(), "System Info");
  // rfind with position 0 matches at the very start or not at all, making this a prefix check.
  EXPECT_EQ(report.Text().rfind("#### Velkor ####\nVersion: 3.09\n", 0), 0u);
  EXPECT_EQ(main.pauses, 0);
  report.Window().Hide();
}

}  // namespace
