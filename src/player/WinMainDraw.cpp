// The draw command and the window's own transitions, the standard wipes, and the start of the
// screen's shake and flash; the presentation loop runs their steps and ends.

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrScreen.h"
#include "player/MsgLayerLib.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace {

constexpr int32_t kWipeFrames = 48;     // a standard wipe always has 48 frames ...
constexpr int32_t kWipeFrameRate = 10;  // ... 10 ms apart
constexpr int32_t kScreenEffectRate = 80;

PrScreen* DrawScreenSettings() { return Globals::RAM ? Globals::RAM->SCRN.get() : nullptr; }

int32_t DrawEffectRate() {
  const PrScreen* settings = DrawScreenSettings();
  return settings ? settings->DrawEffRate : 100;
}

void PutWhole(platform::Picture& target, const platform::Picture& source) {
  platform::PutVKPicture(target, source, 0, 0, source.Width(), source.Height(), 0, 0);
}

// The draw shows its new screen at once: no run, the machine goes on.
bool ShowDrawnScreenNow(WinMain& window, const platform::Picture& drawn) {
  window.Status = PresentStatus::Idle;
  PutWhole(Globals::MGW, drawn);
  window.RefScr();
  return true;
}

// trunc(2 sqrt(shake) - 1): a bigger shake swings longer. No shake has no steps.
int32_t ShakeStepCount(int32_t shake) {
  return int32_t(2 * std::sqrt(double(std::max(shake, 0))) - 1);
}

}  // namespace

bool WinMain::mDraw(int32_t effect, int32_t time, bool useQT) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return true;
  if (screen->LT[0].Vis && !screen->LT[0].TxtStay) MsgLayerLib::MesHideTextOnly();
  // The compositor sets the text font on the pictures it draws text into.
  screen->RefAll(screen->GWDraw, true);
  if (Globals::IsSkipping() || DrawEffectRate() == 0) return ShowDrawnScreenNow(*this, screen->GWDraw);
  if (useQT) {
    // A wipe we do not draw, or pictures it cannot be made from, show the new screen at once.
    if (!SeqQT.Make(effect, Globals::MGW, screen->GWDraw, kWipeFrames).empty()) {
      return ShowDrawnScreenNow(*this, screen->GWDraw);
    }
    SeqQT.Frame = 0;
    Status = PresentStatus::Transition;
    SeqQTable = true;
    EngineForScreen().pEn = &screen->GWDraw;
    TIME.Start(kWipeFrameRate, kWipeFrames, false);
    return false;
  }
  Status = PresentStatus::Transition;
  mDrawStart(effect, Globals::MGW, screen->GWDraw, time);
  return false;
}

void WinMain::mDrawStart(int32_t effect, const platform::Picture& from,
                         const platform::Picture& to, int32_t time) {
  SeqQTable = false;
  VKEffectSequence& engine = EngineForScreen();
  const bool immediate = DrawEffectRate() == 0;
  engine.NewSequence(immediate ? 0 : effect, from, to, time);
  // Only the compositor's spare screen is held as it is, so that the layers a fade keeps
  // moving into it show in the following frames; any other end picture (the screen picture
  // the frames are drawn into, a caller's own or passing picture) is kept as a copy.
  if (!Globals::SCR || &to != &Globals::SCR->GWDraw) engine.KeepEndPicture();
  if (immediate) {
    TIME.Start(1, 0, false);
  } else {
    TIME.Start(engine.tPeriod, engine.tMax, false);
  }
}

void WinMain::DrawTransitionFrame(int32_t n) {
  if (SeqQTable) {
    SeqQT.Frame = n;
    PutWhole(Globals::MGW, SeqQT.Image());
  } else if (SeqVK) {
    SeqVK->Draw(n, Globals::MGW);
  }
}

// The run's pictures are let go once the end picture is on the screen: between transitions
// they would hold several screens of memory that nothing reads.
void WinMain::EndTransitionPicture() {
  SeqQT = WipeSequence();
  if (!SeqVK) return;
  SeqVK->Efx = 0;
  PutWhole(Globals::MGW, *SeqVK->pEn);
  SeqVK->Release();
}

// The window's start makes the engine for the screen; a screen made or resized since, or a
// transition before the start, gets one anew. Should its pictures not be had, the run draws
// no frames and still ends on its end picture.
VKEffectSequence& WinMain::EngineForScreen() {
  if (!SeqVK || SeqVK->MW != Globals::MGW.Width() || SeqVK->MH != Globals::MGW.Height()) {
    SeqVK = std::make_unique<VKEffectSequence>();
    (void)SeqVK->Init(Globals::MGW.Width(), Globals::MGW.Height());
  }
  return *SeqVK;
}

void WinMain::mScrEfx(int32_t kind) {
  const PrScreen* settings = DrawScreenSettings();
  // While skipping nothing is shaken or flashed: a run without steps whose end resumes.
  if (Globals::IsSkipping() || !settings || (kind != 0 && kind != 1)) {
    Status = PresentStatus::Idle;
    TIME.Start(1, 0, false);
    return;
  }
  if (kind == 0) {
    Status = PresentStatus::Shake;
    TIME.Start(kScreenEffectRate, ShakeStepCount(settings->SFXShake), false);
    return;
  }
  Status = PresentStatus::Flash;
  ForeColor = settings->SFXColor;
  const int64_t steps = 2 * int64_t(std::max(settings->SFXFlash, 0));
  TIME.Start(kScreenEffectRate, int32_t(std::min<int64_t>(steps, INT32_MAX)), false);
}
