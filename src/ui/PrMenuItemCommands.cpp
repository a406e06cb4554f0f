// The player's commands that act on the running game: the dispatch of a command code, the
// save over the current file, the modes, the message window and the way out to the title or
// to a loaded game.

#include "ui/PrMenuItem.h"

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/WinPrefs.h"
#include "vm/VirtualMachine.h"

bool PrMenuItem::DoMenu(int32_t code) {
  WinMain* window = Globals::WND;
  if (window) window->EnableMenuItems();
  const bool answer = Act(code, window ? window->Status : PresentStatus::Idle);
  // What the command changed (a mode, a saved file, the preferences' hold on skipping) shows
  // on the menu buttons at once, whichever way it was given.
  if (Globals::WND) Globals::WND->FollowMenuButtons();
  return answer;
}

bool PrMenuItem::Act(int32_t code, int32_t status) {
  WinMain* window = Globals::WND;
  switch (code) {
    case kCmdLoad: return RunFileFlow(true);
    case kCmdSave: return SaveOver();
    case kCmdSaveAs: return RunFileFlow(false);
    case kCmdTitle:
      if (window) mTitlEntry(PresentStatus::LeaveForTitle);
      return false;
    case kCmdPrefs:
      SkpAccept = false;
      if (OpenPrefs) {
        OpenPrefs();
      } else {
        WinPrefs::Run();
      }
      return false;
    case kCmdMesRect:
      if (status == PresentStatus::ClickWaitCursor) ToggleMessageWindow();
      return false;
    case kCmdBackLog:
      if (window && status == PresentStatus::BackLog) window->BackExit();
      else if (window) window->BackEntry();
      return false;
    case kCmdAuto: case kCmdNextSel: case kCmdNextRead: {
      bool& mode = code == kCmdAuto ? kAuto : code == kCmdNextSel ? kNextSel : kNextRead;
      // At a choice a mode is not switched on, but a running one is switched off: its item
      // stays enabled there for that.
      if (status != PresentStatus::Choice || mode) SwitchMode(mode);
      return false;
    }
    case kCmdFullScreen:
      if (window) window->FullScreenWindow();
      return false;
    default: return false;
  }
}

// The machine is resumed only to run a screen the flow opened. A cancelled dialog or a file
// that could not be read or written leaves the game where it waits (at a click or a choice),
// which running the machine on would skip.
bool PrMenuItem::RunFileFlow(bool load) {
  if (!Globals::WND || !Globals::RAM) return false;
  const bool answer = load ? DoMenuLoad() : DoMenuSave();
  if (!answer && enteredScreen_ && Globals::CPU) Globals::CPU->Main();
  return answer;
}

bool PrMenuItem::CaptureState(SaveLocal& save) {
  const std::string error = save.SaveMemToBuf();
  if (error.empty()) return true;
  App::DlgCaution(error);
  return false;
}

bool PrMenuItem::SaveOver() {
  if (!Globals::RAM || RefusedInSetting(false)) return false;
  SaveLocal& save = *Globals::RAM->SAVE;
  if (!CaptureState(save)) return false;
  return save.SaveBufToFile(save.sFile);
}

// Switching a mode on ends the step timer's run at once, so that a wait in progress does not
// hold the new mode back. Switching auto off leaves no wait of its own running to end the
// page later.
void PrMenuItem::SwitchMode(bool& mode) {
  mode = !mode;
  WinMain* window = Globals::WND;
  if (!window) return;
  if (mode) {
    window->TimerStop();
  } else if (&mode == &kAuto) {
    window->AutoSwitchedOff();
  }
}

void PrMenuItem::ToggleMessageWindow() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[0].Vis = !screen->LT[0].Vis;
  screen->RefTxt(Globals::MGW, true);
  if (Globals::WND) Globals::WND->RefWin();
}

void PrMenuItem::mTitlEntry(PresentStatus::Code status) {
  if (status == PresentStatus::LeaveForTitle) ResetAllSkip();
  ScreenMgr* screen = Globals::SCR;
  if (screen) screen->LsMain(1, 0, -1);
  if (Globals::WND) Globals::WND->EraseUpperLayers();
  if (Globals::CTL) Globals::CTL->MenBSetVisibleAll(false);
  if (screen) screen->RefAll(screen->GWDraw, false);
  if (!Globals::WND) return;
  Globals::WND->Status = status;
  Globals::WND->mDrawStart(WinMain::kSceneFadeEffect, Globals::MGW,
                           screen ? screen->GWDraw : platform::Picture(), WinMain::kSceneFadeTime);
}
