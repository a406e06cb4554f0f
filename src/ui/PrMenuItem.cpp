/*
 * Answers which player commands are available now and clears the auto and skip modes. IsEnabled
 * decides in stages, and the first stage that knows the command wins: running modes, then the file
 * commands by the scenario's switches, then the rest by presentation status.
 */
#include "ui/PrMenuItem.h"

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"

void PrMenuItem::ResetAllSkip() {
  kAuto = false;
  kNextSel = false;
  kNextRead = false;
  // The menus mark the modes that are on.
  if (Globals::WND) Globals::WND->EnableMenuItems();
}

// Unlike ResetAllSkip, this leaves the menus' check marks unrefreshed.
void PrMenuItem::ResetSkip() {
  if ((kNextSel || kNextRead) && SkpResetNext) {
    kNextSel = false;
    kNextRead = false;
  }
  if (kAuto && SkpResetAuto) kAuto = false;
}

bool PrMenuItem::IsEnabled(int32_t code) const {
  // A running mode can always be switched off.
  if ((code == kCmdAuto && kAuto) || (code == kCmdNextRead && kNextRead) ||
      (code == kCmdNextSel && kNextSel)) {
    return true;
  }
  const WinMain* window = Globals::WND;
  // Without a window, or at Idle or below, even preferences and full screen are off.
  if (!window || window->Status <= PresentStatus::Idle) return false;
  const int32_t s = window->Status;
  // Transitions, waits, typing and the back log keep the file commands back.
  const bool busy = PresentStatus::IsTransition(s) || PresentStatus::IsWait(s) ||
                    s == PresentStatus::Typing || s == PresentStatus::BackLog;
  const SaveLocal* save = Globals::RAM ? Globals::RAM->SAVE.get() : nullptr;
  // BufTemp is filled while the game's own load or save screen holds the play. The file commands
  // then reach the second switch, whose default refuses them.
  if (!busy && save && save->BufTemp.empty()) {
    switch (code) {
      case kCmdLoad: return LoadEnabled;
      case kCmdSave: return SaveEnabled && save->sFile && save->Changed;
      case kCmdSaveAs: return SaveEnabled;
      case kCmdTitle: return TitleEnabled;
      default: break;
    }
  }
  const bool clickWait = PresentStatus::IsClickWait(s);
  switch (code) {
    case kCmdPrefs: case kCmdFullScreen: return true;
    case kCmdMesRect: case kCmdAuto: case kCmdNextSel: return clickWait;
    case kCmdNextRead: {
      return clickWait && FileMgr::Packaged() && Globals::CPU && Globals::CPU->Read.IsRead &&
             SkpAccept;
    }
    case kCmdBackLog:
      // BackLog counts too, because the same command closes the open log.
      return !BackDisabled && (s == PresentStatus::BackLog || s == PresentStatus::ClickWaitCursor);
    default: return false;
  }
}
