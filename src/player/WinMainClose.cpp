// The close query: before the window closes, whether by its close box or by the application's
// quit, a player who would lose progress is asked whether to save first.

#include "player/WinMain.h"

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "ui/PrMenuItem.h"
#include "ui/WinCancelClose.h"
#include "vm/VirtualMachine.h"

namespace {

// Progress would be lost: a packaged game that allows saving has changed since its last save
// or load. While a game-drawn load or save screen runs, the play it holds aside is the one
// that would be lost, not the screen's, whose own save points say nothing. A play being left for
// a load or the title is not asked about: its screen is already emptied, the player gave it
// up by choosing the load or the title, and saving it would write that emptied screen, over
// the very file being loaded when that is the current one. Nor is a game whose configuration
// part still runs: there is no play yet, and a save then is refused.
bool CloseNeedsQuestion(int32_t status) {
  const MemoryMgr* ram = Globals::RAM;
  if (!Globals::DSK || !Globals::DSK->IsVKD || !ram || !ram->MENU || !ram->SAVE) return false;
  if (Globals::CPU && !Globals::CPU->SettingEnded) return false;
  if (status == PresentStatus::LeaveForLoad || status == PresentStatus::LeaveForTitle ||
      status == PresentStatus::Restoring) {
    return false;
  }
  const SaveLocal& save = *ram->SAVE;
  return ram->MENU->SaveEnabled && (save.BufTemp.empty() ? save.Changed : save.HeldChanged);
}

}  // namespace

bool WinMain::CancelClose(bool appQuitting) {
  (void)appQuitting;
  if (App::Qing) return false;
  if (!CloseNeedsQuestion(Status)) {
    App::AppQuit(true);
    return false;
  }
  // A second close request while the question is open is the same request: asked once.
  if (closeAsking_) return true;
  closeAsking_ = true;
  PauseTimer();
  int32_t answer = WinCancelClose::kQuit;
  {
    WinCancelClose question;
    question.ShowModal();
    answer = question.SelectedIndex;
    question.Close();
  }
  ResumeTimer();
  if (answer == WinCancelClose::kSave) {
    // The same commands as the menu's: save over the current file, or save as; the play a
    // game-drawn screen holds is saved in its place. A failed or cancelled save keeps the game
    // open and unsaved, so the next close asks again; a close while the save dialog is open
    // is part of this one.
    PrMenuItem& menu = *Globals::RAM->MENU;
    if (!Globals::RAM->SAVE->BufTemp.empty()) {
      menu.SaveHeldPlay();
    } else {
      menu.DoMenu(Globals::RAM->SAVE->sFile ? PrMenuItem::kCmdSave : PrMenuItem::kCmdSaveAs);
    }
  }
  closeAsking_ = false;
  if (answer == WinCancelClose::kCancel || answer == WinCancelClose::kSave) return true;
  App::AppQuit(true);
  return false;
}
