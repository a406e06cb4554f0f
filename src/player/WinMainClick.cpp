// The click that moves the game on, and the keyboard highlight among a choice's buttons.

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/InterfaceLib.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {

// Statuses at which a click only ends auto and skip modes: transitions and layer waits.
bool ClickOnlyStopsModes(int32_t status) {
  return PresentStatus::IsTransition(status) || PresentStatus::IsLayerWait(status);
}

}  // namespace

void WinMain::UIClick() {
  if (!Active) return;
  const int32_t s = Status;
  ControlMgr* controls = Globals::CTL;
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  VirtualMachine* vm = Globals::CPU;
  if (controls && controls->ControlPushed) {
    const int32_t index = controls->MenBIndex;
    if (index >= 0 && index < int32_t(controls->MenB.size())) {
      InterfaceLib::CURSArrow(window_.get());
      DrawButtonToWindow(controls->MenB[size_t(index)], ButtonState::Normal);
      if (menu) menu->DoMenu(controls->MenB[size_t(index)].MnCmd);
    }
  } else if (controls && controls->ControlBlocked) {
    // A click on a button drawn disabled is the button's: it does nothing.
  } else if (vm && vm->SNA.ClkJmpEnabled) {
    Status = PresentStatus::Idle;
    vm->SNA.ClkJmpEnabled = false;
    const std::string error = vm->Jump(vm->SNA.ClkJmpTo);
    if (error.empty()) {
      vm->Main();
    } else {
      App::DlgError(error);
    }
  } else if (s == PresentStatus::Choice) {
    if (ObjSelButton* chosen = Selection()) {
      if (Globals::AUD) Globals::AUD->PlaySound(chosen->mPush);
      InterfaceLib::CURSArrow(window_.get());
      DrawButtonToWindow(*chosen, ButtonState::Normal);
      Status = PresentStatus::ChoiceBlink;
      const int32_t blinks = Globals::RAM ? Globals::RAM->SCRN->SelBlink : 1;
      TIME.Start(100, blinks * 2 - 1, false);
    }
  } else if (s == PresentStatus::ClickWait) {
    Status = PresentStatus::Idle;
    ResumeMachine();
  } else if (s == PresentStatus::Typing) {
    if (menu) menu->StopAutoSkip();
    VoiceStop();
    EndTypingAtOnce();
  } else if (s == PresentStatus::TrackWait) {
    VoiceStop();
    TIME.Stop();
  } else if (ClickOnlyStopsModes(s)) {
    if (menu) menu->StopAutoSkip();
  } else if (s == PresentStatus::TimedWait) {
    // Switching auto off turns its own wait into the click wait (AutoSwitchedOff).
    if (menu && menu->kAuto) menu->DoMenu(PrMenuItem::kCmdAuto);
  } else if (s == PresentStatus::Movie) {
    // The movie player stops; its stop event ends the movie state.
    VideoStop();
  } else if (s == PresentStatus::BackLog) {
    BackExit();
  } else if (menu && menu->kAuto) {
    // Auto mode's own wait is a timed wait; elsewhere what stands goes on as it would (a
    // wait keeps its length, a chosen button blinks to its end, a movie's pause starts or
    // closes it), and the click only ends auto mode.
    menu->DoMenu(PrMenuItem::kCmdAuto);
  } else if (menu && menu->kNextSel) {
    menu->kNextSel = false;
    TIME.Stop();
  } else if (menu && menu->kNextRead) {
    menu->kNextRead = false;
    TIME.Stop();
  } else if (Globals::SCR && Globals::SCR->LT[0].Vis) {
    if (controls && controls->ControlOvered && controls->MenBIndex >= 0 &&
        controls->MenBIndex < int32_t(controls->MenB.size())) {
      InterfaceLib::CURSArrow(window_.get());
      DrawButtonToWindow(controls->MenB[size_t(controls->MenBIndex)], ButtonState::Normal);
    }
    Globals::SCR->LsLipSync(-1, false);
    TIME.Stop();
  } else if (menu) {
    menu->DoMenu(PrMenuItem::kCmdMesRect);
  }
  if (controls) {
    controls->ControlPushed = false;
    controls->ControlOvered = false;
    controls->ControlBlocked = false;
  }
}

// The page whose auto wait ran waits for the next click with the cursor. While skipping that
// wait goes on at once; the run in progress is then ended so that its end resumes the
// machine, where it would otherwise stand until another click.
void WinMain::AutoSwitchedOff() {
  if (Status != PresentStatus::TimedWait || !WaitIsAuto) return;
  if (mClick(true)) TIME.Stop();
}

void WinMain::EndTypingAtOnce() {
  ScreenMgr* screen = Globals::SCR;
  if (screen) {
    ObjTxtLayer& body = screen->LT[0];
    const int32_t last = TextRenderingLib::TSeqGetLen(&body.Seq);
    // Characters up to TxtPtr are drawn already.
    body.TxtReveal(ScreenGraphics(), int64_t(body.TxtPtr) + 1, last);
    body.TxtPtr = last;
  }
  RefScr();
  TIME.Stop();
}

void WinMain::UICursorToSel(int32_t step) {
  ControlMgr* controls = Globals::CTL;
  if (!controls) return;
  const int32_t last = int32_t(controls->SelB.size()) - 1;
  int32_t& index = controls->SelBIndex;
  // Each pass moves one stop; -1 ends it at the latest, so at most every button is visited.
  for (int32_t pass = 0; pass <= last + 2; ++pass) {
    index += step;
    if (index == -2) {
      index = last;
    } else if (index < -1 || index > last) {
      index = -1;
    }
    if (index < 0 || controls->SelB[size_t(index)].Ena) return;
  }
  index = -1;
}
