// The back log: earlier messages shown again page by page, walked through the compiled
// scenario backward and forward from the current position; the game waits meanwhile.

#include "player/WinMain.h"

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "lib/InterfaceLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {

void SetBackMark(bool open) {
  if (Globals::RAM && Globals::RAM->MENU) Globals::RAM->MENU->kBack = open;
  if (Globals::SCR) Globals::SCR->Backing = open;
}

// A window shows its whole page at once, or nothing when it has no text.
void ShowBackPage(ObjTxtLayer& layer, bool shown) {
  layer.Vis = shown;
  layer.VisTxt = shown;
  layer.TxtPtr = TextRenderingLib::TSeqGetLen(&layer.Seq);
}

// The running colour and size, which the pages had changed, go back to those the page played
// again begins in: the recorded ones, or the window's own.
void ResetBackPen(ObjTxtLayer& layer, const CSStext& style,
                  const std::optional<TextPen>& pen = std::nullopt) {
  layer.mCLS();
  TextPen::Put(layer.Seq, pen, style);
}

}  // namespace

void WinMain::BackEntry() {
  VirtualMachine* vm = Globals::CPU;
  if (!vm || !Globals::RAM) return;
  if (Status != PresentStatus::BackLog) {
    // The timer's run goes on: in the back-log status its steps do nothing.
    Status = PresentStatus::BackLog;
    SetBackMark(true);
    vm->Back.EntryPtr = Globals::RAM->SAVE->sPtr;
    SavePlace place;
    vm->Back.EntryPlace = Globals::RAM->SAVE->ResumePlace(place) ? std::optional(place)
                                                                 : std::nullopt;
    vm->Back.EntryPen = Globals::RAM->SAVE->sPen;
    vm->Back.EntryTruePtr = vm->tLine;
  }
  BackMain(-1);
}

void WinMain::BackMain(int32_t direction) {
  VirtualMachine* vm = Globals::CPU;
  ScreenMgr* screen = Globals::SCR;
  if (!vm || !screen) return;
  if (direction < 0) {
    if (!vm->ExeBack().empty()) {
      InterfaceLib::SystemBeep();
      return;
    }
    const int32_t at = vm->tLine;
    vm->tLine = at + 1;
    vm->GetMesText();
    vm->tLine = at;
  } else {
    vm->tLine += 1;
    if (vm->BackForwardEnd() < vm->tLine) {
      BackExit();
      return;
    }
    vm->GetMesText();
  }
  screen->MesCalcPos();
  screen->LT[0].Ena = true;
  ShowBackPage(screen->LT[0], true);
  ShowBackPage(screen->LT[1], screen->LT[1].Ena);
  screen->RefTxt(Globals::MGW, true);
  RefWin();
}

void WinMain::BackExit() {
  CloseBackLog();
  VirtualMachine* vm = Globals::CPU;
  if (!vm) return;
  vm->BackResume();
  vm->Main();
}

void WinMain::CloseBackLog() {
  if (ScreenMgr* screen = Globals::SCR) {
    const std::optional<TextPen> pen = Globals::CPU ? Globals::CPU->Back.EntryPen : std::nullopt;
    ResetBackPen(screen->LT[0], screen->LT[0].CSS, pen);
    const CSStext& nameStyle = screen->LT[1].IsNil() ? screen->LT[0].CSS : screen->LT[1].CSS;
    ResetBackPen(screen->LT[1], nameStyle);
  }
  SetBackMark(false);
  Status = PresentStatus::Idle;
}
