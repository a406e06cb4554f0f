/*
 * Shows the composed picture Globals::MGW in a platform window. Resized sets the offsets GWX and
 * GWY, which RefScr and RefRct add to the target position and RefWin also uses to paint the bands
 * around the picture. Until OpenWindow has made the window, the drawing calls do nothing.
 */
#include "player/SuperWindow.h"

#include "app/Globals.h"
#include "lib/InterfaceLib.h"
#include "platform/Keyboard.h"
#include "screen/ScreenMgr.h"

SuperWindow::~SuperWindow() { DestroyWindow(); }

void SuperWindow::DestroyWindow() {
  if (!window_) return;
  // The shared pointer is cleared only while it names this window, and before the window goes, so
  // that it never dangles.
  if (InterfaceLib::PointerWindow == window_.get()) InterfaceLib::PointerWindow = nullptr;
  window_.reset();
}

void SuperWindow::OpenWindow() {
  if (!window_) window_ = std::make_unique<platform::GameWindow>(*this);
  InterfaceLib::PointerWindow = window_.get();
  ForeColor = platform::Color{0, 0, 0};
  FullLeft = window_->Left();
  FullTop = window_->Top();
  MDownTime = 0;
  Active = true;
}

void SuperWindow::RefScr() {
  if (!window_) return;
  const platform::Picture& screen = Globals::MGW;
  window_->Put(screen, 0, 0, screen.Width(), screen.Height(), GWX, GWY);
}

void SuperWindow::RefRct(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!window_) return;
  window_->Put(Globals::MGW, left, top, width, height, left + GWX, top + GWY);
}

void SuperWindow::RefWin() {
  if (!window_) return;
  const int32_t w = window_->Width(), h = window_->Height();
  const int32_t mw = Globals::MGW.Width(), mh = Globals::MGW.Height();
  const bool bands = mw < w || mh < h || GWX < 0 || GWY < 0 || w < mw + GWX || h < mh + GWY;
  if (bands) {
    // The top and bottom bands take the full width, the side bands only the picture's height. A
    // picture of 800x600 in a window of 1000x700 at offset 100, 50 gets bands 50 high and 100
    // wide.
    window_->Fill(0, 0, w, GWY, ForeColor);
    window_->Fill(0, GWY + mh, w, h - mh - GWY, ForeColor);
    window_->Fill(0, GWY, GWX, mh, ForeColor);
    window_->Fill(GWX + mw, GWY, w - GWX - mw, mh, ForeColor);
  }
  RefScr();
}

void SuperWindow::Resized(int32_t width, int32_t height) {
  const int32_t mw = Globals::MGW.Width(), mh = Globals::MGW.Height();
  // One smaller side is enough to centre both, so an offset can be negative: 800x600 in a window
  // of 900x500 gives 50 and -50.
  if (mw < width || mh < height) {
    GWX = (width - mw) / 2;
    GWY = (height - mh) / 2;
  } else {
    GWX = 0;
    GWY = 0;
  }
  RefWin();
}

bool SuperWindow::IsShiftKey() {
  if (!Active || !platform::Keyboard::ShiftDown()) return false;
  InterfaceLib::CURSHide();
  return true;
}

void SuperWindow::FullScreenWindow() {
  FullScr = !FullScr;
  if (!FullScr) {
    InterfaceLib::FullScreenExit(window_.get(), FullLeft, FullTop);
    return;
  }
  // Read before full screen is entered, because leaving it hands this position back.
  if (window_) {
    FullLeft = window_->Left();
    FullTop = window_->Top();
  }
  InterfaceLib::FullScreenEnter(window_.get());
}

int32_t SuperWindow::GetTextCurDir(int32_t key) const {
  if (key == kKeyPageDown) return 1;
  if (key == kKeyPageUp) return -1;
  // With Dir 1 the left key counts like page down. Without a screen manager Dir is taken as 0.
  const int32_t dir = Globals::SCR ? Globals::SCR->LT[0].CSS.Dir : 0;
  if (dir == 0) {
    if (key == kKeyDown) return 1;
    if (key == kKeyUp) return -1;
  } else if (dir == 1) {
    if (key == kKeyLeft) return 1;
    if (key == kKeyRight) return -1;
  }
  return 0;
}
