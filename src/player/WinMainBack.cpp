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
  if (Status == PresentStatus::BackLog) {
    BackMain(-1);
    return;
  }
  // A walk that finds no page behind the message opens nothing: a beep, and the game waits on
  // where it was, its screen without the back log's veil.
  if (!vm->PageBehind()) {
    InterfaceLib::SystemBeep();
    return;
  }
  // The timer's run goes on: in the back-log status its steps do nothing.
  const SaveLocal& save = *Globals::RAM->SAVE;
  SavePlace place;
  const bool placed = save.ResumePlace(place);
  OpenBackLog(save.sPtr, placed ? std::optional(place) : std::nullopt, save.sPen, false);
}

bool WinMain::BackEntryByCommand(int32_t after) {
  VirtualMachine* vm = Globals::CPU;
  ScreenMgr* screen = Globals::SCR;
  if (!vm || !Globals::RAM || !screen || Status == PresentStatus::BackLog) return false;
  const int32_t from = vm->ReadBackFrom();
  if (from < 0) return false;
  vm->Back.BodyShown = screen->LT[0].Vis;
  vm->Back.NameShown = screen->LT[1].Vis;
  vm->tLine = from;
  OpenBackLog(after, std::nullopt, TextPen::Of(screen->LT[0].Seq), true);
  return true;
}

void WinMain::OpenBackLog(int32_t resume, std::optional<SavePlace> place,
                          std::optional<TextPen> pen, bool byCommand) {
  VirtualMachine& vm = *Globals::CPU;
  Status = PresentStatus::BackLog;
  SetBackMark(true);
  vm.Back.EntryPtr = resume;
  vm.Back.EntryPlace = std::move(place);
  vm.Back.EntryPen = pen;
  vm.Back.EntryTruePtr = vm.tLine;
  vm.Back.ByCommand = byCommand;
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
  if (vm->Back.ByCommand) ShowPageAfterCommand();
  vm->BackResume();
  vm->Main();
}

// No page is played again after the scenario's command: the windows are shown or hidden as
// they were, and the screen loses the back log's page and veil at once.
void WinMain::ShowPageAfterCommand() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen || !Globals::CPU) return;
  screen->LT[0].Vis = Globals::CPU->Back.BodyShown;
  screen->LT[1].Vis = Globals::CPU->Back.NameShown;
  screen->RefTxt(Globals::MGW, true);
  RefWin();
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
