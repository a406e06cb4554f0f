// The main window's answers to the user events of its base: clicks, keys, the pointer, the
// right click and the window's activation.

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "files/PrFiles.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

void WinMain::UsrClickLeft() { UIClick(); }

bool WinMain::UsrMOver(int32_t x, int32_t y) {
  MoveOrHover(x, y, false);
  return !(Status >= 10 && Status <= 19);
}

bool WinMain::UsrMDrag(int32_t x, int32_t y) {
  MoveOrHover(x, y, true);
  return !(Status >= 10 && Status <= 19);
}

void WinMain::MoveOrHover(int32_t x, int32_t y, bool press) {
  ControlMgr* controls = Globals::CTL;
  if (!controls) return;
  const int32_t s = Status;
  bool changed = false;
  if (s == 59 || s == 30 || Globals::IsSkipping()) {
    changed = controls->ControlsEvent(x, y, window_.get(), Globals::MGW, press);
  }
  if (s == 30 && !changed) changed = controls->SelBCheck(x, y, Globals::MGW, press);
  if (changed) RefScr();
}

// The highlighted choice redrawn in a state onto the window picture.
void WinMain::RedrawSelection(int32_t state) {
  ControlMgr* controls = Globals::CTL;
  if (!controls) return;
  const int32_t index = controls->SelBIndex;
  if (index >= 0 && index < int32_t(controls->SelB.size())) {
    controls->SelB[size_t(index)].Draw(state, Globals::MGW);
  }
}

bool WinMain::UsrRawKey(int32_t code) {
  ControlMgr* controls = Globals::CTL;
  if (Status != 30 || !controls) return false;
  RedrawSelection(0);
  int32_t match = -1;
  for (int32_t n = int32_t(controls->SelB.size()) - 1; n >= 0; --n) {
    const ObjSelButton& button = controls->SelB[size_t(n)];
    if (button.Ena && button.AccKey == code) match = n;
  }
  controls->SelBIndex = match;
  RedrawSelection(1);
  RefScr();
  return false;
}

void WinMain::UsrCurKey(int32_t key) {
  const int32_t s = Status;
  if (s == 58 || s == 59 || s == 50) {
    const int32_t d = GetTextCurDir(key);
    if (d == 1) {
      UIClick();
    } else if (d == -1 && s != 50) {
      BackEntry();
    }
  } else if (s == 57) {
    const int32_t d = GetTextCurDir(key);
    if (d != 0) BackMain(d);
  } else if (s == 30) {
    RedrawSelection(0);
    UICursorToSel(GetTextCurDir(key));
    RedrawSelection(1);
    RefScr();
  }
}

void WinMain::UsrSpcKey(int32_t code) {
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  if (code == kSpcSpace) {
    if (menu) menu->DoMenu(PrMenuItem::kCmdMesRect);
  } else if (code == kSpcDelete) {
    if ((Status == 59 || Status == 57) && menu && menu->IsEnabled(PrMenuItem::kCmdBackLog)) {
      BackEntry();
    }
  } else if (code == kSpcHelp) {
    if (Globals::RAM && Globals::RAM->FILE) Globals::RAM->FILE->OpenHelp();
  } else if (code == kSpcF12) {
    if (OpenSystemReport) OpenSystemReport();
  }
}

void WinMain::UsrClickRight() {
  if (Globals::RAM && Globals::RAM->MENU && OpenContextMenu) OpenContextMenu();
}

void WinMain::Activated(bool active) {
  const bool keepRunning = Globals::RAM && Globals::RAM->PREF && Globals::RAM->PREF->TimerMode;
  TIME.Active = active || keepRunning;
}

void WinMain::CMM1_Action(const std::string& text) {
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  if (!menu) return;
  auto resumeUnlessDone = [](bool done) {
    if (!done && Globals::CPU) Globals::CPU->Main();
  };
  if (text == "メッセージ非表示" || text == "メッセージ表示") {
    menu->DoMenu(PrMenuItem::kCmdMesRect);
  } else if (text == "バックログ") {
    if (Status == 57) {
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
    resumeUnlessDone(menu->DoMenuLoad());
  } else if (text == "別名でセーブ...") {
    resumeUnlessDone(menu->DoMenuSave());
  } else if (text == "フルスクリーン" || text == "ウインドウ表示") {
    FullScreenWindow();
  } else if (text == "環境設定...") {
    if (menu->OpenPrefs) menu->OpenPrefs();
  }
}
