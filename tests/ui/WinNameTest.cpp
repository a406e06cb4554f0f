/*
 * Drives the window that asks for a short text and checks its prompt, default answer, typing
 * limit, ending and menu bar. Each window gets Init before it is used. The first two tests act on
 * the window directly, while the last two run ShowModal with a ModalDriver, created beforehand,
 * whose answer types and presses keys in the player's place.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ModalDriver.h"
#include "ui/MenuBars.h"
#include "ui/WinName.h"

namespace {

using platform::DialogWindow;
using Key = DialogWindow::Key;

TEST(WinNameTest, InitShowsThePromptAndSelectsTheWholeDefault) {
  struct Case {
    std::string prompt;
    int32_t maxLen;
    std::string defaultText;
  };
  const Case cases[] = {
      {"主人公の名前を入力してください", 8, "太郎"},
      {"Name?", 0, ""},
      // A default beyond the limit stays whole: the answer is cut later, after the trim.
      {"四文字まで", 4, "  あいうえおか  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    WinName window;
    window.Init(c.prompt, c.maxLen, c.defaultText);
    const DialogWindow& w = window.Window();
    EXPECT_EQ(w.Title(), "入力");
    EXPECT_EQ(w.StaticText(), c.prompt);
    EXPECT_EQ(window.Text(), c.defaultText);
    // With the whole default selected, the first typed character replaces it instead of adding to
    // it.
    EXPECT_EQ(w.EditSelection(), c.defaultText);
  }
}

TEST(WinNameTest, TypingStopsAtTheLimitCountedInCharacters) {
  struct Case {
    int32_t maxLen;
    std::string defaultText;
    std::string typed;
    std::string field;
  };
  // The limit counts characters and not bytes or UTF-16 units; zero and negative limits mean none,
  // so ten characters typed at -1 all stay.
  const Case cases[] = {
      {4, "", "あいうえお", "あいうえ"},
      {4, "名無し", "あいうえお", "あいうえ"},  // the first keystroke replaces the default
      {2, "", "𠮷𠮷𠮷", "𠮷𠮷"},               // one character, two UTF-16 units
      {3, "", "abcd", "abc"},
      {0, "", "あいうえおかきくけこ", "あいうえおかきくけこ"},
      {-1, "", "あいうえおかきくけこ", "あいうえおかきくけこ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxLen) + " " + c.typed);
    WinName window;
    window.Init("prompt", c.maxLen, c.defaultText);
    window.Window().TypeText(c.typed);
    EXPECT_EQ(window.Text(), c.field);
  }
}

TEST(WinNameTest, OnlyOkEndsTheDialog) {
  for (const Key ending : {Key::Return, Key::Enter}) {
    SCOPED_TRACE(ending == Key::Return ? "Return" : "Enter");
    testsupport::ModalDriver driver({[ending](DialogWindow& w) {
      // Escape and the close box must leave the window up; the text typed afterwards replaces the
      // selected 太郎, so the final 花子 shows that Init's default was still selected.
      w.PressKey(Key::Escape);
      EXPECT_TRUE(w.Visible());
      w.PressCloseBox();
      EXPECT_TRUE(w.Visible());
      w.TypeText("花子");
      w.PressKey(ending);
    }});
    WinName window;
    window.Init("名前", 8, "太郎");
    window.ShowModal();
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(window.Text(), "花子");
  }
}

}  // namespace

namespace {

// The name window's bar: "select all" only while the field holds text, and it selects it all.
TEST(WinNameMenuTest, SelectAllFollowsTheField) {
  testsupport::ModalDriver driver({[](platform::DialogWindow& w) {
    platform::MenuBar& bar = MenuNameMac();
    EXPECT_TRUE(w.ShowsMenuBar(bar)) << "the window shows its Edit menu";
    EXPECT_GT(w.Height(), 100) << "the window grew by the bar above its controls";
    bar.Refresh();
    EXPECT_FALSE(bar.Find("EditAll")->enabled);
    // With an empty field the command is refused, not only shown as disabled.
    EXPECT_FALSE(bar.Choose("EditAll"));
    w.TypeText("あいう");
    bar.Refresh();
    EXPECT_TRUE(bar.Find("EditAll")->enabled);
    EXPECT_FALSE(bar.Find("FilePrefs")->enabled) << "no player command from this window";
    EXPECT_TRUE(bar.Choose("EditAll"));
    EXPECT_EQ(w.EditSelection(), "あいう");
    w.PressKey(platform::DialogWindow::Key::Return);
  }});
  WinName window;
  // The default is empty so that the command starts out disabled.
  window.Init("名前", 0, "");
  window.ShowModal();
  EXPECT_EQ(window.MenuBar, &MenuNameMac());
  EXPECT_EQ(driver.Shown(), 1u);
}

}  // namespace
