#include "screen/ControlMgr.h"

#include "app/Globals.h"
#include "player/WinMain.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ScreenMgr.h"

using platform::Picture;

namespace {

// Paints a button in the state it has, although that state did not change.
void Repaint(ObjSelButton& item, Picture& picture) {
  const int32_t state = item.Status;
  item.Status = -1;
  item.Draw(state, picture);
}

}  // namespace

void ControlMgr::SelbDeleteAll() {
  for (ObjSelButton& item : SelB) item.Clear();
  SelB.clear();
}

void ControlMgr::SelbRefresh(Picture& picture, const Picture& background) {
  for (ObjSelButton& item : SelB) {
    if (!item.Vis) continue;
    item.SetBG(background);
    Repaint(item, picture);
  }
}

// The command model does not tell which commands are available yet, so the buttons keep the
// enabled state they have.
void ControlMgr::Refresh(Picture& picture, const Picture* background) {
  for (ObjSelButton& button : MenB) {
    if (!button.Vis) continue;
    if (background) button.SetBG(*background);
    if (button.MenBActive()) Repaint(button, picture);
  }
}

bool ControlMgr::SelBCheck(int32_t x, int32_t y, Picture& picture, bool click) {
  if (SelB.empty()) return false;
  const int32_t count = int32_t(SelB.size());
  int32_t hit = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (SelB[size_t(i)].Ena && SelB[size_t(i)].WithinMask(x, y)) hit = i;
  }
  bool painted = false;
  if (hit != SelBIndex && SelBIndex >= 0 && SelBIndex < count) {
    SelB[size_t(SelBIndex)].Draw(0, picture);
    painted = true;
  }
  if (hit == SelBIndex && !click) return painted;
  SelBIndex = hit;
  if (hit < 0) return painted;
  SelB[size_t(hit)].Draw(click ? 2 : 1, picture);
  return true;
}

void ControlMgr::MenBSetVisibleAll(bool on) {
  for (ObjSelButton& button : MenB) button.Vis = on;
}

bool ControlMgr::MenBGetVisibleAll() const {
  for (const ObjSelButton& button : MenB) {
    if (button.Vis) return true;
  }
  return false;
}

void ControlMgr::ResetPlacing() {
  SelBLastLeft = 0;
  SelBLastTop = 0;
  SelBIndex = -1;
}

void ControlMgr::mStartSelB(int32_t effect, int32_t time) {
  ResetPlacing();
  ScreenMgr* screen = Globals::SCR;
  if (screen) {
    screen->GWDraw = screen->GWLays;
    for (ObjSelButton& item : SelB) item.Vis = true;
    SelbRefresh(screen->GWDraw, screen->GWLays);
    Refresh(screen->GWDraw, &screen->GWDraw);
  }
  WinMain* window = Globals::WND;
  if (!window) return;
  window->Status = 13;
  window->mDrawStart(effect, Globals::MGW, screen ? screen->GWDraw : Globals::MGW, time);
}

void ControlMgr::mStartSel() {
  ResetPlacing();
  if (ScreenMgr* screen = Globals::SCR) {
    ObjTxtLayer& body = screen->LT[0];
    if (!body.TxtStay) body.mCLS();
    body.Vis = true;
    // The window picture recomposed from the layers with the body window and its text, so
    // that the lines save the screen under them as it now is.
    screen->RefTxt(Globals::MGW, true);
  }
  SelbRefresh(Globals::MGW, Globals::MGW);
  WinMain* window = Globals::WND;
  if (!window) return;
  window->RefWin();
  window->Status = 30;
}

std::string ControlMgr::SelbNew(std::string_view file) {
  ObjSelButton item;
  if (!SelbCache.IsNull() && SelbCPath == file) {
    item.OffBG = BraskPlugWrapper::BPConv(SelbCache);
  } else {
    const std::string error = item.Load(0, file);
    if (!error.empty()) return error;
    SelbCache = BraskPlugWrapper::BPConv(item.OffBG);
    SelbCPath = std::string(file);
  }
  SelB.push_back(std::move(item));
  return "";
}
