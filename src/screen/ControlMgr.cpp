#include "screen/ControlMgr.h"

#include "app/Globals.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ButtonState.h"
#include "screen/ScreenMgr.h"

using platform::Picture;

namespace {

// Paints a button in the state it has, although that state did not change.
void Repaint(ObjSelButton& item, Picture& picture) {
  const ButtonState::Code state = item.Status;
  item.Status = ButtonState::Repaint;
  item.Draw(state, picture);
}

// Saves the button's background before it is painted onto the picture. Saved from another
// picture, which the painting leaves as it is, the button holds that picture itself, so
// that the buttons of one choice keep one screen between them however many and however large
// they are. Saved from the picture being painted, each keeps a copy of the part under it as
// it is when its turn comes, with the buttons painted before it.
void SaveUnder(ObjSelButton& button, const Picture& picture, const Picture& background) {
  if (&picture == &background) {
    button.SetBG(background);
  } else {
    button.ShareBG(background);
  }
}

}  // namespace

void ControlMgr::SelbDeleteAll() {
  for (ObjSelButton& item : SelB) item.Clear();
  SelB.clear();
}

void ControlMgr::SelbRefresh(Picture& picture, const Picture& background) {
  for (ObjSelButton& item : SelB) {
    if (!item.Vis) continue;
    SaveUnder(item, picture, background);
    Repaint(item, picture);
  }
}

void ControlMgr::Refresh(Picture& picture, const Picture* background) {
  EnableMenuButtons();
  for (ObjSelButton& button : MenB) {
    button.Painted = button.Vis && button.MenBActive();
    // Each keeps the screen under every menu button, saved before any is painted: a face is
    // then put back under and over the others whatever their order.
    if (button.Vis && background) SaveUnder(button, picture, *background);
    // Painted in the state it has, disabled or not as its command is available now.
    if (button.Painted) button.TakeState(button.Status);
  }
  PaintStack(picture);
  if (&picture != &Globals::MGW) return;
  // Over saved backgrounds the faces cover the cursor drawn before them; over a screen
  // composed anew its painter draws the cursor again itself.
  if (!background) {
    std::vector<RECT> drawn;
    for (const ObjSelButton& button : MenB) {
      if (FaceShown(button)) drawn.push_back(button.Cell());
    }
    CursorOver(drawn, picture);
  }
  NoteStackPainted(picture);
}

bool ControlMgr::MenBFollowEnabling(Picture& picture) {
  EnableMenuButtons();
  // What the picture shows is judged by its pixels, not by the state a button was last drawn
  // in: that may have been onto another picture (the compositor's next screen, drawn while
  // the machine ran), or the picture may have been drawn over since by a picture holding
  // other faces (a transition's end, a load). Only a picture something outside the stack drew
  // on since the stack last left it needs its faces compared.
  const bool drawnOver = picture.Key() != stackKey_;
  bool painted = false;
  for (ObjSelButton& button : MenB) {
    if (!FaceShown(button)) continue;
    const bool drawnEnabled = button.ScreenState != ButtonState::Disabled;
    if (drawnEnabled == button.Ena && !(drawnOver && !button.ShowsScreenFace(picture))) continue;
    Repaint(button, picture);
    painted = true;
  }
  // Every face on the picture is now the one known there.
  if (&picture == &Globals::MGW) stackKey_ = picture.Key();
  return painted;
}

bool ControlMgr::MenBPaintOver(Picture& picture) {
  EnableMenuButtons();
  bool painted = false;
  for (ObjSelButton& button : MenB) {
    if (!FaceShown(button)) continue;
    button.TakeState(button.Status);
    painted = true;
  }
  if (!painted) return false;
  PaintStack(picture);
  if (&picture == &Globals::MGW) NoteStackPainted(picture);
  return true;
}

void ControlMgr::RefreshOnMes(Picture& picture) {
  const ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  EnableMenuButtons();
  const ObjTxtLayer& body = screen->LT[0];
  const int64_t right = int64_t(body.Left) + body.Width();
  const int64_t bottom = int64_t(body.Top) + body.Height();
  for (ObjSelButton& button : MenB) {
    if (!button.Vis) continue;
    const bool onWindow = body.Left <= button.Pos.Left && button.Pos.Left <= right &&
                          body.Top <= button.Pos.Top && button.Pos.Top <= bottom;
    if (!onWindow || !button.MenBActive()) continue;
    Repaint(button, picture);
    button.Painted = true;
  }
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
  window->Status = PresentStatus::ChoiceAppearing;
  window->mDrawStart(effect, Globals::MGW, screen ? screen->GWDraw : Globals::MGW, time);
}

void ControlMgr::mStartSel() {
  ResetPlacing();
  WinMain* window = Globals::WND;
  // The choice is open before the screen is composed: the menu buttons painted with it are
  // enabled as the choice makes their commands available. Composed first, they would show
  // what the running machine allows (nothing), and only a later refresh of the menus would
  // paint them again, which no run ends with when the machine went on from the event loop or
  // from a click.
  if (window) window->Status = PresentStatus::Choice;
  if (ScreenMgr* screen = Globals::SCR) {
    ObjTxtLayer& body = screen->LT[0];
    if (!body.TxtStay) body.mCLS();
    body.Vis = true;
    // The window picture recomposed from the layers with the body window and its text; the
    // composition paints the lines over it, each saving the screen under it as it now is.
    screen->RefTxt(Globals::MGW, true);
  }
  if (window) window->RefWin();
}

std::string ControlMgr::SelbNew(std::string_view file) {
  ObjSelButton item;
  // The buttons of one sheet hold it, unchanged, without a copy each; cutting them then finds
  // the one sheet and shares its cells.
  if (!SelbCache.IsNull() && SelbCPath == file) {
    item.OffBG = SelbCache;
  } else {
    const std::string error = item.Load(0, file);
    if (!error.empty()) return error;
    SelbCache = item.OffBG;
    SelbCPath = std::string(file);
  }
  SelB.push_back(std::move(item));
  return "";
}
