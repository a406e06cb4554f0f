// The window's transitions in their least form: every effect is an immediate change, run as
// a timer run of no steps so that its end moves the status on as a real transition's would.

#include "app/Globals.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

bool WinMain::mDraw(int32_t effect, int32_t time, bool useQT) {
  (void)effect, (void)time, (void)useQT;
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return true;
  screen->RefLay(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
  screen->RefTxt(Globals::MGW, true);
  RefScr();
  return true;
}

void WinMain::mScrEfx(int32_t kind) { (void)kind; }

void WinMain::mDrawStart(int32_t effect, const platform::Picture& from,
                         const platform::Picture& to, int32_t time) {
  (void)from, (void)time;
  SeqQTable = false;
  if (!SeqVK) return;
  SeqVK->Efx = effect;
  SeqVK->pEn = to;
  TIME.Start(1, 0, false);
}

void WinMain::DrawTransitionFrame(int32_t n) {
  if (SeqVK) SeqVK->Draw(n, Globals::MGW);
}

void WinMain::EndTransitionPicture() {
  if (!SeqVK) return;
  SeqVK->Efx = 0;
  const platform::Picture& end = SeqVK->pEn;
  if (!end.IsNull()) Globals::MGW.Put(end, 0, 0, end.Width(), end.Height(), 0, 0);
}
