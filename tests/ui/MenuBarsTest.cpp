// The menu bars as built, the window's texts, check marks and enabling of their items, and
// what choosing an item runs.

#include "ui/MenuBars.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "player/PresentStatus.h"
#include "support/GameFixture.h"
#include "ui/PrMenuItem.h"

namespace {

using platform::MenuBar;

// "name|text|key|auto" per item, in menu order; separators as "|-||auto".
std::vector<std::string> Layout(MenuBar& bar, std::string_view menuName) {
  std::vector<std::string> rows;
  for (const MenuBar::Menu& menu : bar.Menus()) {
    if (menu.name != menuName) continue;
    for (const MenuBar::Item& item : menu.items) {
      rows.push_back(item.name + "|" + item.text + "|" + item.key + "|" +
                     (item.autoEnable ? "auto" : ""));
    }
  }
  return rows;
}

TEST(MenuBars, FileAndViewMenusOfBothPlayerBars) {
  const std::vector<std::string> file = {
      "FileLoad|ロード...|O|", "|-||", "FileSave|上書きセーブ|S|",
      "FileSaveAs|別名でセーブ...|option-S|", "|-||", "FileTitle|タイトルへ戻る||", "|-||",
      "FilePrefs|環境設定...|,|", "|-||", "FileQuit|終了|Q|auto"};
  EXPECT_EQ(Layout(MenuMainDev(), "FileMenu"), file);
  const std::vector<std::string> view = {
      "ViewMesRect|メッセージ非表示||", "|-||auto", "ViewAuto|オート||", "ViewBackLog|バックログ||",
      "|-||", "ViewNextRead|既読スキップ|K|", "ViewNextSel|次の選択肢まで早送り|J|", "|-||",
      "ViewFullScreen|フルスクリーン|R|"};
  EXPECT_EQ(Layout(MenuMainDev(), "ViewMenu"), view);
  // The packaged bar has the same items; its separators are auto-enabled.
  std::vector<std::string> packagedFile = file;
  for (std::string& row : packagedFile) {
    if (row == "|-||") row = "|-||auto";
  }
  EXPECT_EQ(Layout(MenuMain(), "FileMenu"), packagedFile);
  EXPECT_EQ(MenuMainDev().Find("FilePrefs")->kind, MenuBar::ItemKind::Prefs);
  EXPECT_EQ(MenuMain().Find("FileQuit")->kind, MenuBar::ItemKind::Quit);
  EXPECT_EQ(MenuMain().Find("AppleAbout")->kind, MenuBar::ItemKind::About);
}

TEST(MenuBars, OnlyTheDevelopmentBarHasTheDeveloperItems) {
  EXPECT_EQ(Layout(MenuMainDev(), "HelpMenu"),
            (std::vector<std::string>{"HelpCenter|ヘルプ...||auto", "HelpURL|のサイト||auto",
                                      "|-||auto", "HelpDevWin|開発ウインドウ...|1|auto",
                                      "HelpDevCpl|dataのコンパイル|2|auto",
                                      "HelpDevMan|命令マニュアル|0|auto", "|-||",
                                      "AppleAbout|Velkorについて...||"}));
  EXPECT_EQ(Layout(MenuMain(), "HelpMenu"),
            (std::vector<std::string>{"HelpCenter|ヘルプ...||auto", "HelpURL|のサイト||auto",
                                      "|-||", "AppleAbout|Velkorについて...||"}));
  for (const char* name : {"HelpDevWin", "HelpDevCpl", "HelpDevMan"}) {
    EXPECT_EQ(MenuMain().Find(name), nullptr) << name;
  }
}

TEST(MenuBars, TheNameWindowBars) {
  const std::vector<std::string> edit = {
      "EditUndo|取り消し|Z|auto", "|-||auto", "EditCut|カット|X|auto", "EditCopy|コピー|C|auto",
      "EditPaste|ペースト|V|auto", "EditClear|クリア||auto", "EditAll|すべてを選択|A|auto"};
  EXPECT_EQ(Layout(MenuNameWin(), "EditMenu"), edit);
  std::vector<std::string> mac = edit;
  mac.back() = "EditAll|すべてを選択|A|";  // left to the window's own enabling
  EXPECT_EQ(Layout(MenuNameMac(), "EditMenu"), mac);
  EXPECT_EQ(Layout(MenuNameMac(), "FileMenu"),
            (std::vector<std::string>{"FilePrefs|環境設定...|,|", "|-||auto", "FileQuit|終了|Q|auto"}));
}

// Only the modes that are on or off show a check box; every other item is a plain command.
TEST(MenuBars, OnlyTheFourModesShowACheckBox) {
  const std::vector<std::string> modes = {"ViewAuto", "ViewBackLog", "ViewNextRead", "ViewNextSel"};
  for (MenuBar* bar : {&MenuMainDev(), &MenuMain(), &MenuNameWin(), &MenuNameMac()}) {
    for (const MenuBar::Menu& menu : bar->Menus()) {
      for (const MenuBar::Item& item : menu.items) {
        if (item.IsSeparator()) continue;
        const bool mode = std::find(modes.begin(), modes.end(), item.name) != modes.end();
        EXPECT_EQ(bar->ShowsCheckBox(item.name), mode) << item.name;
      }
    }
  }
}

TEST(MenuBars, ShortcutsUseCtrlAndOptionIsAlt) {
  EXPECT_EQ(MenuBar::ShortcutText("S"), "Ctrl+S");
  EXPECT_EQ(MenuBar::ShortcutText("option-S"), "Alt+S");
  EXPECT_EQ(MenuBar::ShortcutText(","), "Ctrl+,");
  EXPECT_EQ(MenuBar::ShortcutText(""), "");
}

// F1 and Space are the game window's own keys: the menus show them beside their items and
// bind them to nothing, so that each press fires once. The other keys are the items' own.
TEST(MenuBars, KeysTheWindowHandlesShowBesideTheirItems) {
  struct Case {
    std::string_view name, shownKey, boundKey;
  };
  const Case cases[] = {
      {"HelpCenter", "F1", ""},
      {"ViewMesRect", "Space", ""},
      {"FileLoad", "", "Ctrl+O"},
      {"ViewAuto", "", ""},
  };
  for (MenuBar* bar : {&MenuMainDev(), &MenuMain()}) {
    for (const Case& c : cases) {
      const std::string text = bar->Find(c.name)->text;
      const std::string shown = c.shownKey.empty() ? text : text + "\t" + std::string(c.shownKey);
      EXPECT_EQ(bar->ShownText(c.name), shown) << c.name;
      EXPECT_EQ(bar->BoundKey(c.name), c.boundKey) << c.name;
    }
  }
}

TEST(MenuBars, TheQtBarFollowsTheItems) {
  MenuBar bar;
  bar.AddMenu("M", "メニュー");
  bar.AddItem("A", "エー", "A", false);
  bar.AddItem("", "-", "", false);
  bar.AddItem("B", "ビー", "", true);
  int refreshed = 0;
  bar.EnableItems = [&] {
    ++refreshed;
    bar.Find("A")->text = "変わった";
  };
  std::vector<std::string> chosen;
  bar.Action = [&](const std::string& name) {
    chosen.push_back(name);
    return true;
  };
  ASSERT_NE(bar.Native(), nullptr);
  // A disabled item does nothing when chosen, even by its shortcut; the menus are asked first.
  EXPECT_FALSE(bar.Choose("A"));
  EXPECT_TRUE(bar.Choose("B"));
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(chosen, (std::vector<std::string>{"B"}));
  EXPECT_EQ(bar.Find("A")->text, "変わった");
  EXPECT_FALSE(bar.Choose("nothing"));
}

class MenuEnablingTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
    window.InstallMenuBar(bar);
  }
  void TearDown() override {
    bar.EnableItems = nullptr;
    bar.Action = nullptr;
    bar.MenuOpen = nullptr;
    GameFixture::TearDown();
  }
  bool On(std::string_view name) { return bar.Find(name)->enabled; }
  bool Marked(std::string_view name) { return bar.Find(name)->checked; }
  std::string Text(std::string_view name) { return bar.Find(name)->text; }

  MenuBar& bar = MenuMain();
  PrMenuItem& menu = *ram.MENU;
};

// Which of the eleven command items are enabled, in the order File, then View.
std::vector<bool> CommandItems(MenuBar& bar) {
  std::vector<bool> on;
  for (const char* name : {"FileLoad", "FileSave", "FileSaveAs", "FileTitle", "FilePrefs",
                           "ViewMesRect", "ViewBackLog", "ViewAuto", "ViewNextSel",
                           "ViewNextRead", "ViewFullScreen"}) {
    on.push_back(bar.Find(name)->enabled);
  }
  return on;
}

TEST_F(MenuEnablingTest, ItemsFollowTheStatusAndTheModes) {
  struct Case {
    PresentStatus::Code status;
    bool autoOn;
    std::vector<bool> want;  // Load Save SaveAs Title Prefs Mes Back Auto NextSel NextRead Full
  };
  const Case cases[] = {
      {PresentStatus::ClickWaitCursor, false, {1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
      {PresentStatus::BackLog, false, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1}},  // back log
      {PresentStatus::Typing, false, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},  // typing
      {PresentStatus::Choice, false, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1}},  // a choice
      {PresentStatus::Flash, true, {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1}},  // a flash, auto on
      {PresentStatus::Idle, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},   // idle
      {PresentStatus::Idle, true, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
  };
  menu.LoadEnabled = menu.SaveEnabled = menu.TitleEnabled = true;
  for (const Case& c : cases) {
    window.Status = c.status;
    menu.kAuto = c.autoOn;
    window.EnableMenuItems();
    EXPECT_EQ(CommandItems(bar), c.want) << "status " << c.status;
    EXPECT_TRUE(On("AppleAbout"));
    EXPECT_EQ(Marked("ViewAuto"), c.autoOn);
  }
}

// The game waits while one of the bar's menus is open, as under the right-click menu: no step
// of the timer changes what the open menu offers.
TEST_F(MenuEnablingTest, TheGameWaitsWhileAMenuIsOpen) {
  window.Status = PresentStatus::ClickWaitCursor;
  const QList<QMenu*> menus = bar.Native()->findChildren<QMenu*>();
  ASSERT_FALSE(menus.empty());
  for (QMenu* open : menus) {
    const std::string title = open->title().toStdString();
    open->popup(QPoint(0, 0));
    EXPECT_FALSE(window.TIME.Framework.Enabled()) << title;
    open->hide();
    EXPECT_TRUE(window.TIME.Framework.Enabled()) << title;
  }
  EXPECT_EQ(window.PauseDepth(), 0);
}

TEST_F(MenuEnablingTest, CheckMarksShowTheModesAndTheBackLog) {
  window.Status = PresentStatus::ClickWaitCursor;
  menu.kNextSel = true;
  menu.kBack = true;
  window.EnableMenuItems();
  EXPECT_TRUE(Marked("ViewNextSel") && Marked("ViewBackLog"));
  EXPECT_FALSE(Marked("ViewAuto") || Marked("ViewNextRead"));
}

// At a choice a running mode's item stays enabled and marked; choosing it switches the mode
// off, and the mark goes with it.
TEST_F(MenuEnablingTest, AtAChoiceARunningModesItemSwitchesItOff) {
  window.Status = PresentStatus::Choice;
  for (const auto& [name, mode] : {std::pair{"ViewAuto", &PrMenuItem::kAuto},
                                   std::pair{"ViewNextSel", &PrMenuItem::kNextSel},
                                   std::pair{"ViewNextRead", &PrMenuItem::kNextRead}}) {
    menu.*mode = true;
    window.EnableMenuItems();
    EXPECT_TRUE(On(name) && Marked(name)) << name;
    bar.Choose(name);
    EXPECT_FALSE(menu.*mode) << name;
    window.EnableMenuItems();
    EXPECT_FALSE(On(name) || Marked(name)) << name;
  }
}

TEST_F(MenuEnablingTest, TheTextsThatChange) {
  struct Case {
    std::string title, author, url, about, site;
  };
  const Case cases[] = {
      {"", "A", "", "Velkorについて...", "Velkorのサイト"},
      {"物語", "作者", "https://example.org/", "物語について...", "作者のサイト"},
      {"T", "", "https://example.org/", "Tについて...", "Velkorのサイト"},
  };
  for (const Case& c : cases) {
    ram.GLBL->Title = c.title;
    ram.GLBL->Author = c.author;
    ram.GLBL->URL = c.url;
    window.EnableMenuItems();
    EXPECT_EQ(Text("AppleAbout"), c.about);
    EXPECT_EQ(Text("HelpURL"), c.site);
  }
  screen.LT[0].Vis = true;
  window.FullScr = false;
  window.EnableMenuItems();
  EXPECT_EQ(Text("ViewMesRect"), "メッセージ非表示");
  EXPECT_EQ(Text("ViewFullScreen"), "フルスクリーン");
  screen.LT[0].Vis = false;
  window.FullScr = true;
  window.EnableMenuItems();
  EXPECT_EQ(Text("ViewMesRect"), "メッセージ表示");
  EXPECT_EQ(Text("ViewFullScreen"), "ウインドウ表示");
  EXPECT_FALSE(bar.Visible()) << "no menu bar in full screen";
  window.FullScr = false;
  window.EnableMenuItems();
  EXPECT_TRUE(bar.Visible());
  // Before the game's settings exist the texts name the product, and nothing else is touched.
  ram.GLBL.reset();
  bar.Find("ViewMesRect")->text = "kept";
  window.EnableMenuItems();
  EXPECT_EQ(Text("AppleAbout"), "Velkorについて...");
  EXPECT_EQ(Text("HelpURL"), "Velkorのサイト");
  EXPECT_EQ(Text("ViewMesRect"), "kept");
}

TEST_F(MenuEnablingTest, ItemsRunTheirCommands) {
  window.Status = PresentStatus::ClickWaitCursor;
  screen.LT[0].Vis = true;
  EXPECT_FALSE(bar.Choose("ViewAuto")) << "only the file commands answer";
  EXPECT_TRUE(menu.kAuto);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"TimerStop"}));
  bar.Choose("ViewMesRect");
  EXPECT_FALSE(screen.LT[0].Vis);
  bar.Choose("ViewFullScreen");
  EXPECT_TRUE(window.FullScr);
  window.calls.clear();
  bar.Choose("ViewBackLog");
  EXPECT_EQ(window.calls, (std::vector<std::string>{"BackEntry"}));
  // Disabled at a click wait without a save switch: choosing the item runs nothing.
  window.calls.clear();
  EXPECT_FALSE(bar.Choose("FileTitle"));
  EXPECT_TRUE(window.calls.empty());
  // Without the command model the File and View handlers do nothing and answer false.
  ram.MENU.reset();
  EXPECT_FALSE(window.ViewAuto_Action());
  EXPECT_FALSE(window.FileLoad_Action());
  ram.MENU = std::make_unique<PrMenuItem>();
}

}  // namespace
