#include "ui/MenuBars.h"

namespace {

using Kind = platform::MenuBar::ItemKind;

// The File and View menus of both player bars; the packaged bar enables its separators.
void AddPlayerMenus(platform::MenuBar& bar, bool separatorsAuto) {
  const bool sep = separatorsAuto;
  bar.AddMenu("FileMenu", "ファイル");
  bar.AddItem("FileLoad", "ロード...", "O", false);
  bar.AddItem("", "-", "", sep);
  bar.AddItem("FileSave", "上書きセーブ", "S", false);
  bar.AddItem("FileSaveAs", "別名でセーブ...", "option-S", false);
  bar.AddItem("", "-", "", sep);
  bar.AddItem("FileTitle", "タイトルへ戻る", "", false);
  bar.AddItem("", "-", "", sep);
  bar.AddItem("FilePrefs", "環境設定...", ",", false, Kind::Prefs);
  bar.AddItem("", "-", "", sep);
  bar.AddItem("FileQuit", "終了", "Q", true, Kind::Quit);
  bar.AddMenu("ViewMenu", "表示");
  bar.AddItem("ViewMesRect", "メッセージ非表示", "", false);
  bar.AddItem("", "-", "", true);
  bar.AddItem("ViewAuto", "オート", "", false);
  bar.AddItem("ViewBackLog", "バックログ", "", false);
  bar.AddItem("", "-", "", sep);
  bar.AddItem("ViewNextRead", "既読スキップ", "K", false);
  bar.AddItem("ViewNextSel", "次の選択肢まで早送り", "J", false);
  bar.AddItem("", "-", "", sep);
  bar.AddItem("ViewFullScreen", "フルスクリーン", "R", false);
  // The modes that are on or off carry a check mark; the other commands are plain.
  bar.SetCheckable({"ViewAuto", "ViewBackLog", "ViewNextSel", "ViewNextRead"});
  // The game window's own key hides and shows the message window.
  bar.SetWindowKey("ViewMesRect", "Space");
}

void AddHelpMenu(platform::MenuBar& bar, bool developer) {
  bar.AddMenu("HelpMenu", "ヘルプ");
  bar.AddItem("HelpCenter", "ヘルプ...", "", true);
  bar.AddItem("HelpURL", "のサイト", "", true);
  // The game window's own key opens the help.
  bar.SetWindowKey("HelpCenter", "F1");
  if (developer) {
    bar.AddItem("", "-", "", true);
    bar.AddItem("HelpDevWin", "開発ウインドウ...", "1", true);
    bar.AddItem("HelpDevCpl", "dataのコンパイル", "2", true);
    bar.AddItem("HelpDevMan", "命令マニュアル", "0", true);
  }
  bar.AddItem("", "-", "", false);
  bar.AddItem("AppleAbout", "Velkorについて...", "", false, Kind::About);
}

// The Edit menu of the name-input window; only the bar it installs leaves "select all" to the
// window's own enabling.
void AddEditMenu(platform::MenuBar& bar, bool selectAllAuto) {
  bar.AddMenu("EditMenu", "編集");
  bar.AddItem("EditUndo", "取り消し", "Z", true);
  bar.AddItem("", "-", "", true);
  bar.AddItem("EditCut", "カット", "X", true);
  bar.AddItem("EditCopy", "コピー", "C", true);
  bar.AddItem("EditPaste", "ペースト", "V", true);
  bar.AddItem("EditClear", "クリア", "", true);
  bar.AddItem("EditAll", "すべてを選択", "A", selectAllAuto);
}

// Fills the four bars.
void FillMainDev(platform::MenuBar& bar) {
  AddPlayerMenus(bar, false);
  AddHelpMenu(bar, true);
}

void FillMain(platform::MenuBar& bar) {
  AddPlayerMenus(bar, true);
  AddHelpMenu(bar, false);
}

void FillNameWin(platform::MenuBar& bar) { AddEditMenu(bar, true); }

void FillNameMac(platform::MenuBar& bar) {
  bar.AddMenu("FileMenu", "ファイル");
  bar.AddItem("FilePrefs", "環境設定...", ",", false, Kind::Prefs);
  bar.AddItem("", "-", "", true);
  bar.AddItem("FileQuit", "終了", "Q", true, Kind::Quit);
  AddEditMenu(bar, false);
}

// A bar lives until quit: the windows that install it, and its Qt bar, may outlast any owner.
platform::MenuBar* MakeMenuBar(void (*fill)(platform::MenuBar&)) {
  auto* bar = new platform::MenuBar();
  fill(*bar);
  return bar;
}

}  // namespace

platform::MenuBar& MenuMainDev() {
  static platform::MenuBar* bar = MakeMenuBar(FillMainDev);
  return *bar;
}

platform::MenuBar& MenuMain() {
  static platform::MenuBar* bar = MakeMenuBar(FillMain);
  return *bar;
}

platform::MenuBar& MenuNameWin() {
  static platform::MenuBar* bar = MakeMenuBar(FillNameWin);
  return *bar;
}

platform::MenuBar& MenuNameMac() {
  static platform::MenuBar* bar = MakeMenuBar(FillNameMac);
  return *bar;
}
