// What lies above the picture layers is erased before a load, the title, a custom menu screen
// or a movie; a load and the title then finish at the end of their fade to the empty screen.

#include "player/WinMain.h"

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "player/AudioMgr.h"
#include "player/MsgLayerLib.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

void WinMain::EraseUpperLayers() {
  RemoveChoice();
  MsgLayerLib::MesHide();
}

void WinMain::MenuLoadCompleted() {
  if (Globals::AUD) Globals::AUD->ClearAll();
  MemoryMgr* ram = Globals::RAM;
  if (!ram) return;
  const std::string error = ram->SAVE->LoadBufToMem(true);
  if (!error.empty()) {
    App::DlgError(error);
    return;
  }
  ram->SAVE->Changed = false;
  ram->SAVE->BufTemp.clear();
  // A track that was playing when the game was saved plays again.
  for (int32_t t = 0; Globals::AUD && t < 4; ++t) {
    if (Globals::AUD->Tr[size_t(t)].fPlay) Globals::AUD->Play(t);
  }
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->RefAll(screen->GWDraw, false);
  Status = PresentStatus::Transition;
  // The restored game fades in as the scene faded out.
  mDrawStart(kSceneFadeEffect, Globals::MGW, screen->GWDraw, kSceneFadeTime);
}

void WinMain::MenuTitleCompleted() {
  if (Globals::SCR) Globals::SCR->Backing = false;
  if (Globals::AUD) Globals::AUD->ClearAll();
  VirtualMachine* vm = Globals::CPU;
  if (!vm || !Globals::RAM) return;
  // A game's own load or save screen that went to the title lets the play it held go, as a
  // load from it does: the title's menus are not held back by it.
  Globals::RAM->SAVE->BufTemp.clear();
  vm->SNA.sTemp().Clear();
  const std::string error = vm->Jump(Globals::RAM->FILE->Title);
  if (error.empty()) {
    vm->Main();
  } else {
    vm->ShowError(error);
  }
}
