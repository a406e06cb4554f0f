// The development window's two menu bars, item by item.

#include "ide/MenuIDE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::MenuBar;

// "menu/name|text|key|auto|kind" per item, in bar order.
std::vector<std::string> IDEBarRows(MenuBar& bar) {
  // A menu gives a row of two fields and each of its items a row of five, so the title rows mark
  // where a menu starts. A separator has an empty name and the text "-".
  std::vector<std::string> rows;
  for (const MenuBar::Menu& menu : bar.Menus()) {
    rows.push_back(menu.name + "|" + menu.text);
    for (const MenuBar::Item& item : menu.items) {
      // The kind is written as its number, so reordering the enum's values changes the expected
      // rows.
      rows.push_back(item.name + "|" + item.text + "|" + item.key + "|" +
                     (item.autoEnable ? "auto" : "") + "|" + std::to_string(int(item.kind)));
    }
  }
  return rows;
}

TEST(MenuIDE, TheBarAWindowIsMadeWith) {
  EXPECT_EQ(IDEBarRows(MenuIDEWin()),
            (std::vector<std::string>{
                "FileMenu|ファイル", "FileClose|閉じる|W|auto|0", "|-||auto|0", "FileQuit|終了|Q|auto|2",
                "EditMenu|編集", "EditCut|カット|X|auto|0", "EditCopy|コピー|C|auto|0",
                "EditPaste|ペースト|V|auto|0", "EditClear|クリア||auto|0"}));
}

TEST(MenuIDE, TheBarAnOpenWindowShowsAddsPreferencesAndAbout) {
  // The preferences item, the last separator and the about item have an empty auto field, unlike
  // the items around them.
  EXPECT_EQ(IDEBarRows(MenuIDEMac()),
            (std::vector<std::string>{
                "FileMenu|ファイル", "FileClose|閉じる|W|auto|0", "|-||auto|0",
                "FilePrefs|環境設定...|,||1", "|-||auto|0", "FileQuit|終了|Q|auto|2", "EditMenu|編集",
                "EditCut|カット|X|auto|0", "EditCopy|コピー|C|auto|0", "EditPaste|ペースト|V|auto|0",
                "EditClear|クリア||auto|0", "|-|||0", "AppleAbout|Velkorについて...|||3"}));
}

TEST(MenuIDE, EachBarIsBuiltOnce) {
  // The addresses are compared because callers share one bar object: what is changed on it, such
  // as its visibility, carries over to the next window.
  EXPECT_EQ(&MenuIDEWin(), &MenuIDEWin());
  EXPECT_EQ(&MenuIDEMac(), &MenuIDEMac());
  EXPECT_NE(&MenuIDEWin(), &MenuIDEMac());
}

}  // namespace
