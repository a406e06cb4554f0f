// The right-click menu: the commands available now, offered at the pointer; the chosen row's
// text selects the action.

#include "player/WinMain.h"

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "ui/PrMenuItem.h"
#include "ui/WinPrefs.h"

void WinMain::UsrClickRight() {
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  if (!menu || !menu->OpenCMM(CMM1)) return;
  // The game waits while the menu is open, so that the rows it offers stay true: auto mode
  // or a wait ending under it would change what is available.
  PauseTimer();
  const std::string chosen = CMM1.Popup();
  ResumeTimer();
  if (!chosen.empty()) CMM1_Action(chosen);
}

void WinMain::CMM1_Action(const std::string& text) {
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  if (!menu) return;
  if (text == "メッセージ非表示" || text == "メッセージ表示") {
    menu->DoMenu(PrMenuItem::kCmdMesRect);
  } else if (text == "バックログ") {
    if (Status == PresentStatus::BackLog) {
      BackExit();
    } else {
      BackEntry();
    }
  } else if (text == "オート") {
    menu->DoMenu(PrMenuItem::kCmdAuto);
  } else if (text == "既読スキップ") {
    menu->DoMenu(PrMenuItem::kCmdNextRead);
  } else if (text == "次の選択肢まで早送り") {
    menu->DoMenu(PrMenuItem::kCmdNextSel);
  } else if (text == "ロード...") {
    // As the menu's command: the machine runs on only into a screen the flow opened, so a
    // cancelled dialog leaves the game waiting where it was.
    menu->DoMenu(PrMenuItem::kCmdLoad);
  } else if (text == "別名でセーブ...") {
    menu->DoMenu(PrMenuItem::kCmdSaveAs);
  } else if (text == "フルスクリーン" || text == "ウインドウ表示") {
    FullScreenWindow();
  } else if (text == "環境設定...") {
    // Unlike the preferences command, this leaves read-skip acceptance as it is.
    WinPrefs::Run();
  }
}
