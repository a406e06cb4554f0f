// The main window's answers to the user events of its base: clicks, keys, the pointer, the
// right click and the window's activation.

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "files/PrFiles.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

void WinMain::UsrClickLeft() { UIClick(); }

bool WinMain::UsrMOver(int32_t x, int32_t y) {
  MoveOrHover(x, y, false);
  return !PresentStatus::IsTransition(Status);
}

bool WinMain::UsrMDrag(int32_t x, int32_t y) {
  MoveOrHover(x, y, true);
  return !PresentStatus::IsTransition(Status);
}

void WinMain::MoveOrHover(int32_t x, int32_t y, bool press) {
  ControlMgr* controls = Globals::CTL;
  if (!controls) return;
  const int32_t s = Status;
  // The menu buttons answer the pointer at every moment, as their keys and menu items do: a
  // button is pressed only as it is drawn. Over frames the next frame paints them again.
  if (!DrawsFrames(s)) FollowMenuButtons();
  bool changed = controls->ControlsEvent(x, y, Globals::MGW, press);
  // The lit item is the one under the pointer after every move, also one that entered or
  // left a menu button: Return takes the item the pointer shows, not one it passed.
  if (s == PresentStatus::Choice && controls->SelBCheck(x, y, Globals::MGW, press)) {
    changed = true;
    // The items lie under the menu buttons: a face the item was painted over goes on top.
    controls->MenBFollowEnabling(Globals::MGW);
  }
  if (changed) RefScr();
}

ObjSelButton* WinMain::Selection() const {
  ControlMgr* controls = Globals::CTL;
  if (!controls) return nullptr;
  const int32_t index = controls->SelBIndex;
  if (index < 0 || index >= int32_t(controls->SelB.size())) return nullptr;
  return &controls->SelB[size_t(index)];
}

// The highlighted choice redrawn in a state onto the window picture.
void WinMain::RedrawSelection(ButtonState::Code state) {
  if (ObjSelButton* button = Selection()) button->Draw(state, Globals::MGW);
}

void WinMain::HoverSelection() {
  ObjSelButton* button = Selection();
  if (!button) return;
  if (Globals::AUD) Globals::AUD->PlaySound(button->mOver);
  button->Draw(ButtonState::Hover, Globals::MGW);
}

bool WinMain::UsrRawKey(int32_t code) {
  ControlMgr* controls = Globals::CTL;
  if (Status != PresentStatus::Choice || !controls) return false;
  RedrawSelection(ButtonState::Normal);
  int32_t match = -1;
  for (int32_t n = int32_t(controls->SelB.size()) - 1; n >= 0; --n) {
    const ObjSelButton& button = controls->SelB[size_t(n)];
    if (button.Ena && button.AccKey == code) match = n;
  }
  controls->SelBIndex = match;
  HoverSelection();
  RefScr();
  return false;
}

void WinMain::UsrCurKey(int32_t key) {
  const int32_t s = Status;
  if (PresentStatus::IsClickWait(s) || s == PresentStatus::Typing) {
    const int32_t d = GetTextCurDir(key);
    if (d == 1) {
      UIClick();
    } else if (d == -1 && s != PresentStatus::Typing) {
      BackEntry();
    }
  } else if (s == PresentStatus::BackLog) {
    const int32_t d = GetTextCurDir(key);
    if (d != 0) BackMain(d);
  } else if (s == PresentStatus::Choice) {
    RedrawSelection(ButtonState::Normal);
    UICursorToSel(GetTextCurDir(key));
    HoverSelection();
    RefScr();
  }
}

void WinMain::UsrSpcKey(int32_t code) {
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  if (code == kSpcSpace) {
    if (menu) menu->DoMenu(PrMenuItem::kCmdMesRect);
  } else if (code == kSpcDelete) {
    const bool backLogWanted = Status == PresentStatus::ClickWaitCursor ||
                               Status == PresentStatus::BackLog;
    if (backLogWanted && menu && menu->IsEnabled(PrMenuItem::kCmdBackLog)) {
      BackEntry();
    }
  } else if (code == kSpcHelp) {
    HelpCenter_Action();
  } else if (code == kSpcF12) {
    ShowSystemReport();
  }
}

void WinMain::Activated(bool active) {
  const bool keepRunning = Globals::RAM && Globals::RAM->PREF && Globals::RAM->PREF->TimerMode;
  TIME.Active = active || keepRunning;
}
