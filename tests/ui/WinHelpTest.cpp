#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "platform/DialogWindow.h"
#include "support/TempDir.h"
#include "support/TimerWindow.h"
#include "ui/WinHelp.h"

namespace {

using platform::DialogWindow;
using platform::FolderItem;
using std::string_literals::operator""s;

// The built-in help as the player reads it, one line at a time.
const std::string kBuiltIn =
    "●マウス操作\n"
    "左クリック：読み進め／選択肢の決定\n"
    "右クリック：右クリックメニューを開く\n"
    "\n"
    "●キーボード操作\n"
    "return/enter：読み進め（左クリックと同じ）\n"
    "スペース：メッセージを消す\n"
    "shift：次の選択肢まで早送り\n"
    "カーソルキー：読み進めまたは選択肢の選択\n"
    "\n"
    "●バックログ操作\n"
    "delete/back space：バックログモード\n"
    "カーソルキー/PageUp/PageDown：文章の移動\n"
    "return/enter：バックログモードを抜ける";

// "表示" in Shift_JIS: the second byte of 表 is "\", which only a real decoder keeps apart.
const std::string kHyoujiSjis = "\x95\x5C\x8E\xA6"s;

// Closes the help window as the player would, so that no test leaves it to the next.
void CloseHelp() {
  if (WinHelp* window = WinHelp::Current()) {
    window->Window().PressCloseBox();
    DialogWindow::DeliverPending();
  }
}

class WinHelpTest : public testing::Test {
 protected:
  void SetUp() override { CloseHelp(); }
  void TearDown() override {
    CloseHelp();
    EXPECT_EQ(WinHelp::Current(), nullptr);
    Globals::WND = nullptr;
    Globals::RAM = nullptr;
  }

  testsupport::TimerWindow main;
};

TEST_F(WinHelpTest, FirstUseShowsTheBuiltInHelpInOneInstance) {
  EXPECT_EQ(WinHelp::Current(), nullptr);
  WinHelp& window = WinHelp::Instance();
  EXPECT_EQ(WinHelp::Current(), &window);
  EXPECT_EQ(&WinHelp::Instance(), &window);
  EXPECT_TRUE(window.Window().Visible());
  EXPECT_EQ(window.Window().ViewText(), kBuiltIn);
}

TEST_F(WinHelpTest, TheTitleNamesTheGame) {
  struct Case {
    bool registry;
    std::string title;
    std::string shown;
  };
  const Case cases[] = {
      {false, "", "Velkor: ヘルプ"},
      {true, "", "Velkor: ヘルプ"},
      {true, "月下の森", "月下の森: ヘルプ"},
  };
  MemoryMgr ram;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ram.GLBL->Title = c.title;
    Globals::RAM = c.registry ? &ram : nullptr;
    EXPECT_EQ(WinHelp::Instance().Window().Title(), c.shown);
    CloseHelp();
  }
}

TEST_F(WinHelpTest, SetShowsAShiftJisFileLineByLine) {
  testsupport::TempDir dir;
  struct Case {
    std::string name;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"one line", kHyoujiSjis, "表示\n"},
      {"empty", "", ""},
      {"every line end", "a\r\n" + kHyoujiSjis + "\rb\n\nc", "a\n表示\nb\n\nc\n"},
      {"ends with a line end", "abc\r\n", "abc\n"},
  };
  WinHelp& window = WinHelp::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.Set(FolderItem(dir.Write(c.name + ".txt", c.bytes)));
    EXPECT_EQ(window.Window().ViewText(), c.shown);
  }
  window.Set(FolderItem(dir.Write("kept.txt", "kept")));
  for (const FolderItem& unreadable :
       {FolderItem(), FolderItem(dir.Path() / "missing.txt"), FolderItem(dir.Path())}) {
    SCOPED_TRACE(unreadable.Path().string());
    window.Set(unreadable);
    EXPECT_EQ(window.Window().ViewText(), "kept\n");
  }
}

TEST_F(WinHelpTest, TheFieldFollowsTheWindowsSize) {
  using Place = DialogWindow::Place;
  DialogWindow& window = WinHelp::Instance().Window();
  EXPECT_EQ(window.ViewPlace(), (Place{0, 0, 301, 286}));
  struct Case {
    int width, height;
    Place field;
  };
  const Case cases[] = {
      {100, 100, {0, 0, 101, 86}},
      {60, 40, {0, 0, 101, 86}},  // never below the minimum
      {480, 320, {0, 0, 481, 306}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    window.Resize(c.width, c.height);
    EXPECT_EQ(window.ViewPlace(), c.field);
  }
}

TEST_F(WinHelpTest, ClosingEndsTheInstanceAndTheWait) {
  Globals::WND = &main;
  testsupport::TempDir dir;
  WinHelp::Instance().Set(FolderItem(dir.Write("help.txt", "text")));
  EXPECT_FALSE(main.running);
  CloseHelp();
  EXPECT_EQ(WinHelp::Current(), nullptr);
  EXPECT_TRUE(main.running);
  // The next use is a new window with the built-in text.
  EXPECT_EQ(WinHelp::Instance().Window().ViewText(), kBuiltIn);
  EXPECT_FALSE(main.running);
  EXPECT_EQ(main.pauses, 2);
}

// Escape closes the help, as it leaves the other windows that pause the game: the game runs
// again, and the next use opens a new window.
TEST_F(WinHelpTest, EscapeClosesTheHelp) {
  Globals::WND = &main;
  WinHelp::Instance().Window().PressKey(DialogWindow::Key::Escape);
  DialogWindow::DeliverPending();
  EXPECT_EQ(WinHelp::Current(), nullptr);
  EXPECT_TRUE(main.running);
}

}  // namespace
