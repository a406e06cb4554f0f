// The presentation loop: what each step, each end of a run and each tick of the step timer
// does for the presentation status.

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrScreen.h"
#include "files/PrText.h"
#include "files/SaveLocal.h"
#include "lib/InterfaceLib.h"
#include "player/AudioMgr.h"
#include "player/MsgLayerLib.h"
#include "player/WinMain.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

// Transitions from this effect number on are fades, during which the layers move on.
constexpr int32_t kLoopFirstFade = 700;

}  // namespace

// Callers that go to Idle set Status before this call, because the machine can start the next run
// and set a Status of its own, which a later assignment would overwrite.
void WinMain::ResumeMachine() {
  if (Globals::CPU) Globals::CPU->Main();
}

// One step n of the run, for the status it belongs to. A wait that is over calls TIME.Stop(), and
// t1End then cleans up and resumes the machine; this method does not resume it directly.
void WinMain::t1Step(int32_t status, int32_t n) {
  if (App::Qing) return;
  ScreenMgr* screen = Globals::SCR;
  if (status == PresentStatus::Typing) {
    if (IsShiftKey()) {
      UIClick();
    } else if (screen) {
      // Only the position moves here. The character is drawn later in the tick, when t1NuEv finds
      // RefreshMes set.
      ++screen->LT[0].TxtPtr;
      TIME.RefreshMes = true;
    }
  } else if (status == PresentStatus::MachineTimerWait) {
    // Measured as "&timer" counts, so that the wait keeps working once the clock's
    // milliseconds no longer fit in 32 bits.
    const int64_t past = Globals::CPU ? Globals::CPU->TimerElapsed() : 0;
    // The comparison is strict and in milliseconds: a wait for 500 is still on at 500 and stops at
    // 501.
    if (WaitStatus < past) TIME.Stop();
  } else if (status == PresentStatus::Shake) {
    const bool vertical = Globals::RAM && Globals::RAM->SCRN->SFXDirection;
    // A reference, so that the same lines move and restore whichever axis was chosen.
    int32_t& shifted = vertical ? GWY : GWX;
    const int32_t kept = shifted;
    if (Globals::RAM) shifted += Globals::RAM->SCRN->GetSFXOffset(n);
    RefWin();
    // The offset holds only while the window is redrawn. Left in place, the offsets of successive
    // steps would add up and the picture would drift away.
    shifted = kept;
  } else if (status == PresentStatus::Flash) {
    // mScrEfx asks for two steps per flash: SFXFlash 3 gives 6 steps, with the colour on 1, 3 and
    // 5 and the picture back on the even ones.
    if (n % 2 == 1) {
      if (window_) window_->Fill(GWX, GWY, Globals::MGW.Width(), Globals::MGW.Height(), ForeColor);
    } else {
      RefScr();
    }
  } else if (PresentStatus::IsTransition(status)) {
    // The rest of the frames is dropped, not the result: the run's end puts the whole end picture
    // up.
    if (IsShiftKey()) {
      TIME.Stop();
      return;
    }
    DrawTransitionFrame(n);
    // The frame was drawn over the menu buttons, so they are painted again before the window is
    // refreshed.
    if (Globals::CTL) Globals::CTL->MenBPaintOver(Globals::MGW);
    if (PresentStatus::IsMessageFade(status) && screen) {
      const ObjTxtLayer& body = screen->LT[0];
      RefRct(body.Left, body.Top, body.Width(), body.Height());
    } else {
      RefScr();
    }
  } else if (status == PresentStatus::ChoiceBlink) {
    ControlMgr* controls = Globals::CTL;
    if (controls && controls->SelBIndex >= 0 && controls->SelBIndex < int32_t(controls->SelB.size())) {
      // Hovered on the even steps, normal on the odd ones.
      const ButtonState::Code blink = n % 2 == 0 ? ButtonState::Hover : ButtonState::Normal;
      DrawButtonToWindow(controls->SelB[size_t(controls->SelBIndex)], blink);
    }
  } else if (status == PresentStatus::ClickWaitCursor) {
    if (Globals::IsSkipping()) {
      UIClick();
    } else if (screen && screen->LT[0].Vis) {
      DrawCursor(n);
    }
  } else if (status == PresentStatus::TimedWait || status == PresentStatus::BeforeMovie ||
             status == PresentStatus::AfterMovie) {
    // Skipping cuts short only the timed wait; the pauses around a movie run their full time.
    if (status == PresentStatus::TimedWait && Globals::IsSkipping()) {
      UIClick();
    } else if (double(WaitStatus) < App::Time() - WaitLastSec) {
      // Here WaitStatus is a span in microseconds counted from WaitLastSec, unlike the
      // milliseconds of the machine timer's wait.
      TIME.Stop();
    }
  } else if (status == PresentStatus::TrackWait) {
    // Stays false for as long as the voice is being waited for, and turns true only when the
    // player reports it over.
    if (WaitStatus == AudioMgr::kVoice) VoicePlayed = false;
    // Without an audio manager nothing counts as playing, so the wait ends on its first step.
    const bool playing = Globals::AUD && Globals::AUD->Playing(int32_t(WaitStatus));
    if (!playing) {
      if (WaitStatus == AudioMgr::kVoice) {
        if (screen) screen->LsLipSync(-1, false);
        VoicePlayed = true;
      }
      TIME.Stop();
    }
  } else if (PresentStatus::IsLayerWait(status)) {
    if (IsShiftKey()) {
      UIClick();
    } else if (screen && 0 <= WaitStatus && WaitStatus < int64_t(screen->Lay.size())) {
      // For the layer waits WaitStatus is an index into Lay.
      const ObjLayer& layer = screen->Lay[size_t(WaitStatus)];
      const bool moving = status == PresentStatus::ScrollWait ? layer.Ar.Ena : layer.An.Ena;
      if (!moving) TIME.Stop();
    } else {
      // No such layer: the wait ends at once, as nothing could ever finish it.
      TIME.Stop();
    }
  }
}

void WinMain::t1End(int32_t status) {
  if (App::Qing) return;
  ScreenMgr* screen = Globals::SCR;
  // Tested before the transitions, as in t1Step: DrawsFrames has to take the screen effects out of
  // IsTransition, and an effect has no end picture to put up.
  if (PresentStatus::IsScreenEffect(status)) {
    EndScreenEffect();
    ResumeMachine();
    return;
  }
  if (PresentStatus::IsTransition(status)) {
    EndTransitionPicture();
    RefScr();
    // The end picture reaches the window before the work below, which may be a load or a long
    // stretch of the machine.
    if (window_) window_->Flush();
    switch (status) {
      case PresentStatus::Transition:
        Status = PresentStatus::Idle;
        ResumeMachine();
        break;
      case PresentStatus::LeaveForLoad:
        Status = PresentStatus::Restoring;
        MenuLoadCompleted();
        break;
      case PresentStatus::LeaveForTitle:
        Status = PresentStatus::Idle;
        MenuTitleCompleted();
        break;
      case PresentStatus::ChoiceAppearing:
        Status = PresentStatus::Choice;
        // No item is lit at first. The machine is not resumed either; the choice now waits for the
        // user.
        if (Globals::CTL) Globals::CTL->SelBIndex = -1;
        break;
      case PresentStatus::MessageAppearing:
        Status = PresentStatus::Typing;
        if (screen) {
          ObjTxtLayer& body = screen->LT[0];
          // Catches up on the characters the fade left undrawn, up to the current position, before
          // typing goes on from there.
          body.TxtReveal(ScreenGraphics(), AppearUndrawn, body.TxtPtr);
          RefScr();
          const int32_t speed = Globals::RAM ? Globals::RAM->TEXT->TextSpeed : 0;
          // One step per character still to reveal; a TextSpeed of 10 gives a step every 20 ms.
          // The machine resumes when this run ends, under Typing.
          TIME.Start(speed * 2, body.ToReveal(), false);
        }
        break;
      case PresentStatus::MessageHiding:
        Status = PresentStatus::Idle;
        if (screen) {
          screen->LT[1].Vis = false;
          screen->LT[0].Vis = false;
        }
        ResumeMachine();
        break;
      default: break;
    }
    return;
  }
  switch (status) {
    case PresentStatus::ChoiceBlink: {
      Status = PresentStatus::Idle;
      // The highlighted item's ID is what the cases compare.
      ControlMgr* controls = Globals::CTL;
      // An index up to here, an ID afterwards. It has to be read before RemoveChoice deletes the
      // buttons and resets SelBIndex, and is written back after it: index 1 with ID 7 leaves 7. An
      // index out of range passes through unchanged.
      int32_t chosen = controls ? controls->SelBIndex : -1;
      if (controls && chosen >= 0 && chosen < int32_t(controls->SelB.size())) {
        chosen = controls->SelB[size_t(chosen)].ID;
      }
      RemoveChoice();
      if (controls) controls->SelBIndex = chosen;
      RefScr();
      if (window_) window_->Flush();
      ResumeMachine();
      break;
    }
    case PresentStatus::BeforeMovie:
      // No new run is started for the movie: from here t1NuEv moves it on every tick.
      Status = PresentStatus::Movie;
      Video1.Play(App::Time());
      // A movie that cannot play ends as if it had played to its end.
      if (!Video1.Playing()) Video1_Stop();
      break;
    case PresentStatus::AfterMovie:
      CloseVideo();
      ResumeMachine();
      break;
    case PresentStatus::Typing:
      Status = PresentStatus::Idle;
      ResumeMachine();
      break;
    // The log stays open and the machine stays stopped.
    case PresentStatus::BackLog: break;
    case PresentStatus::ClickWaitCursor:
      EndClickWait();
      ResumeMachine();
      break;
    default:
      // Also the end of the run without steps that mScrEfx starts under Idle when it shows no
      // effect.
      Status = PresentStatus::Idle;
      ResumeMachine();
      break;
  }
}

void WinMain::t1NuEv() {
  if (App::Qing) return;
  // While a movie plays only the movie moves: no fades, no layer steps.
  if (Status == PresentStatus::Movie) return VideoTick(App::Time());
  if (AudioMgr* audio = Globals::AUD) {
    const double now = App::Time();
    for (int32_t track = 0; track < 4; ++track) audio->tEv(track, now);
  }
  // The layers go first: if they have just redrawn the message with its new character,
  // DrawMessageCharacter must not draw that character a second time.
  const bool messageDrawn = StepLayers();
  if (!App::Qing && TIME.RefreshMes) DrawMessageCharacter(!messageDrawn);
}

// True only if the window picture was composed anew with the message visible in it.
bool WinMain::StepLayers() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return false;
  const int32_t s = Status;
  const bool noBuffer = Globals::RAM && Globals::RAM->SAVE->BufTemp.empty();
  // Effect 699 holds the layers still, 700 lets them move. EndTransitionPicture sets Efx back to
  // 0, so a table wipe, which does not set it, is not taken for the fade before it.
  const bool wipe = PresentStatus::IsTransition(s) && (!SeqVK || SeqVK->Efx < kLoopFirstFade);
  // The back log, a blinking choice and a restore not yet read keep the layers still.
  const bool still = s == PresentStatus::BackLog || s == PresentStatus::ChoiceBlink ||
                     (s == PresentStatus::Restoring && noBuffer);
  // Leaves before tEvent, so that held layers do not advance unseen.
  if (still || wipe) return false;
  if (!screen->tEvent()) return false;
  if (PresentStatus::IsTransition(s)) {
    // The fade's end picture is this very picture, not a copy, so the following frames pick up the
    // movement. The window picture is untouched, hence false.
    screen->RefTxt(screen->GWDraw, true);
    return false;
  }
  screen->RefTxt(Globals::MGW, true);
  bool drawn = false;
  if (screen->LT[0].Vis) {
    if (s == PresentStatus::ClickWaitCursor) {
      // Composing the layers painted over the cursor. Its background is taken from the fresh
      // picture first, then the same frame is drawn again.
      screen->Cur.SetBG(Globals::MGW);
      screen->CurDrawOver(screen->Cur.Count, Globals::MGW);
    }
    drawn = true;
  }
  RefRct(screen->RR.Left, screen->RR.Top, screen->RR.Width, screen->RR.Height);
  return drawn;
}

void WinMain::DrawMessageCharacter(bool drawText) {
  ScreenMgr* screen = Globals::SCR;
  // Cleared before the screen is checked, so a request is used up even when there is nothing to
  // draw on.
  TIME.RefreshMes = false;
  if (!screen) return;
  ObjTxtLayer& body = screen->LT[0];
  // The run's last step goes one past the page's last character, which is already drawn.
  if (drawText) body.TxtReveal(ScreenGraphics(), body.TxtPtr, body.TxtPtr);
  if (Globals::CTL && !Globals::CTL->MenB.empty()) {
    Globals::CTL->RefreshOnMes(Globals::MGW);
  }
  // Needed also when the layer step drew the text, since that refreshed only its own rectangle RR.
  RefRct(body.Left, body.Top, body.Width(), body.Height());
}

// Undoes both effects: the flash colour returns to black, and the whole window is redrawn at the
// unshifted place. Resuming is left to the caller, as LeaveForJump must not resume.
void WinMain::EndScreenEffect() {
  ForeColor = platform::Color{0, 0, 0};
  Status = PresentStatus::Idle;
  RefWin();
  if (window_) window_->Flush();
}

// Also run when no choice is open, by LeaveForJump for instance, so each part must stand being
// cleared twice.
void WinMain::RemoveChoice() {
  if (ControlMgr* controls = Globals::CTL) {
    controls->SelbDeleteAll();
    controls->SelBIndex = -1;
  }
  if (ScreenMgr* screen = Globals::SCR) {
    screen->SelRect = platform::Picture();
    screen->ForgetSelLines();
  }
  MsgLayerLib::MesAllCLS();
  InterfaceLib::CURSArrow(window_.get());
}

void WinMain::EndClickWait() {
  // Read before Status is overwritten, as only the wait with a cursor has one to erase.
  const bool cursor = Status == PresentStatus::ClickWaitCursor;
  Status = PresentStatus::Idle;
  ScreenMgr* screen = Globals::SCR;
  if (cursor && screen && screen->LT[0].Vis) DrawCursor(-1);
}

// Frame n of the click-wait cursor (-1 erases it) onto the window picture, and its place
// shown in the window.
void WinMain::DrawCursor(int32_t frame) {
  // Globals::SCR must exist; the callers here check it first.
  ObjCursor& cursor = Globals::SCR->Cur;
  Globals::SCR->CurDrawOver(frame, Globals::MGW);
  RefRct(cursor.Left, cursor.Top, cursor.FrameWidth(), cursor.FrameHeight());
}

void WinMain::DrawButtonToWindow(ObjSelButton& button, ButtonState::Code state) {
  button.Draw(state, Globals::MGW);
  RefScr();
}
