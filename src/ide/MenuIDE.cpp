#include "ide/MenuIDE.h"

namespace {

using IDEItemKind = platform::MenuBar::ItemKind;

// The File menu; the bar of an open window carries the preferences item among its items.
void AddIDEFileMenu(platform::MenuBar& bar, bool withPrefs) {
  bar.AddMenu("FileMenu", "ファイル");
  bar.AddItem("FileClose", "閉じる", "W", true);
  bar.AddItem("", "-", "", true);
  if (withPrefs) {
    bar.AddItem("FilePrefs", "環境設定...", ",", false, IDEItemKind::Prefs);
    bar.AddItem("", "-", "", true);
  }
  bar.AddItem("FileQuit", "終了", "Q", true, IDEItemKind::Quit);
}

// The Edit menu: its commands act on the focused text field by themselves.
void AddIDEEditMenu(platform::MenuBar& bar) {
  bar.AddMenu("EditMenu", "編集");
  bar.AddItem("EditCut", "カット", "X", true);
  bar.AddItem("EditCopy", "コピー", "C", true);
  bar.AddItem("EditPaste", "ペースト", "V", true);
  bar.AddItem("EditClear", "クリア", "", true);
}

// A bar lives until quit: the windows that install it, and its Qt bar, may outlast any owner.
platform::MenuBar* MakeIDEMenuBar(bool mac) {
  auto* bar = new platform::MenuBar();
  AddIDEFileMenu(*bar, mac);
  AddIDEEditMenu(*bar);
  if (mac) {
    bar->AddItem("", "-", "", false);
    bar->AddItem("AppleAbout", "Velkorについて...", "", false, IDEItemKind::About);
  }
  return bar;
}

}  // namespace

platform::MenuBar& MenuIDEWin() {
  static platform::MenuBar* bar = MakeIDEMenuBar(false);
  return *bar;
}

platform::MenuBar& MenuIDEMac() {
  static platform::MenuBar* bar = MakeIDEMenuBar(true);
  return *bar;
}
