// The menu buttons and the click-wait cursor as the screen stacks them: a face painted by
// itself is put back under what lies above it, and each face keeps what the screen shows of it,
// so that a face is painted again only where something outside the stack drew over it.

#include "app/Globals.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"

using platform::Picture;

void ControlMgr::FaceDrawn(const ObjSelButton& button, Picture& picture,
                           Picture::ContentKey before) {
  if (stacking_) return;
  const int32_t at = MenuIndexOf(button);
  // A choice's item lies under every menu button; the composition paints the two lists in
  // that order, and a draw of an item alone is one from outside the menu buttons' stack.
  if (at < 0) return;
  std::vector<RECT> drawn{button.Cell()};
  stacking_ = true;
  Restack(size_t(at) + 1, drawn, picture);
  CursorOver(drawn, picture);
  stacking_ = false;
  NoteDrawn(picture, drawn, before);
}

void ControlMgr::CursorDrawn(Picture& picture, const RECT& place, Picture::ContentKey before) {
  if (stacking_ || &picture != &Globals::MGW) return;
  NoteDrawn(picture, {place}, before);
}

void ControlMgr::Restack(size_t from, std::vector<RECT>& drawn, Picture& picture) {
  for (size_t i = from; i < MenB.size(); ++i) {
    ObjSelButton& button = MenB[i];
    if (!FaceShown(button)) continue;
    const RECT cell = button.Cell();
    bool meets = false;
    for (const RECT& area : drawn) {
      if (!cell.Meets(area)) continue;
      button.SaveUnderPart(picture, area);
      meets = true;
    }
    if (!meets) continue;
    const ButtonState::Code state = button.Status;
    button.Status = ButtonState::Repaint;
    button.Draw(state, picture);
    drawn.push_back(cell);
  }
}

void ControlMgr::CursorOver(std::vector<RECT>& drawn, Picture& picture) {
  if (&picture != &Globals::MGW || !CursorShown()) return;
  ScreenMgr& screen = *Globals::SCR;
  ObjCursor& cursor = screen.Cur;
  const RECT place = cursor.Area();
  bool meets = false;
  for (const RECT& area : drawn) {
    if (!place.Meets(area)) continue;
    cursor.SetBGPart(picture, area);
    meets = true;
  }
  if (!meets) return;
  screen.CurDrawOver(cursor.Count, picture);
  drawn.push_back(place);
}

void ControlMgr::NoteDrawn(const Picture& picture, const std::vector<RECT>& drawn,
                           Picture::ContentKey before) {
  for (ObjSelButton& button : MenB) {
    if (!FaceShown(button)) continue;
    for (const RECT& area : drawn) {
      if (button.Cell().Meets(area)) button.NoteScreen(picture, area);
    }
  }
  if (before == stackKey_) stackKey_ = picture.Key();
}

void ControlMgr::NoteStackPainted(const Picture& picture) {
  for (ObjSelButton& button : MenB) {
    if (FaceShown(button)) button.NoteScreen(picture);
  }
  stackKey_ = picture.Key();
}

bool ControlMgr::CursorShown() {
  const WinMain* window = Globals::WND;
  const ScreenMgr* screen = Globals::SCR;
  return window && screen && window->Status == PresentStatus::ClickWaitCursor &&
         screen->LT[0].Vis && !screen->Cur.IsNil();
}

int32_t ControlMgr::MenuIndexOf(const ObjSelButton& button) const {
  for (size_t i = 0; i < MenB.size(); ++i) {
    if (&MenB[i] == &button) return int32_t(i);
  }
  return -1;
}
