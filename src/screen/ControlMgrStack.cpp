// The menu buttons and the click-wait cursor as the screen stacks them: a face painted by
// itself is stacked again with the faces it meets, and each face keeps what the screen shows
// of it, so that a face is painted again only where something outside the stack drew over it.

#include <algorithm>

#include "app/Globals.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"

using platform::Picture;

bool ControlMgr::PaintStacked(const ObjSelButton& button, Picture& picture) const {
  // A choice's item lies under every menu button: a draw of one alone is a draw from outside
  // the menu buttons' stack.
  if (!IsMenuButton(button)) return false;
  const RECT cell = button.Cell();
  bool meets = false;
  for (const ObjSelButton& other : MenB) {
    if (&other != &button && FaceShown(other) && other.Cell().Meets(cell)) meets = true;
  }
  if (!meets) return false;
  // Its own background is the screen under every menu button: over it the faces of the cell
  // go in the stack's order.
  button.PutBackground(picture);
  for (size_t i : StackOrder()) {
    const ObjSelButton& face = MenB[i];
    if ((&face == &button || FaceShown(face)) && face.Cell().Meets(cell)) {
      face.PaintFacePart(picture, cell);
    }
  }
  return true;
}

void ControlMgr::FaceDrawn(const ObjSelButton& button, Picture& picture,
                           Picture::ContentKey before) {
  if (!IsMenuButton(button)) return;
  std::vector<RECT> drawn{button.Cell()};
  CursorOver(drawn, picture);
  NoteDrawn(picture, drawn, before);
}

void ControlMgr::CursorDrawn(Picture& picture, const RECT& place, Picture::ContentKey before) {
  if (&picture != &Globals::MGW) return;
  NoteDrawn(picture, {place}, before);
}

void ControlMgr::PaintStack(Picture& picture) {
  for (const ObjSelButton& button : MenB) {
    if (FaceShown(button)) button.PutBackground(picture);
  }
  for (size_t i : StackOrder()) {
    ObjSelButton& button = MenB[i];
    if (!FaceShown(button)) continue;
    button.PaintFace(picture);
    if (&picture == &Globals::MGW) button.ScreenState = button.Status;
  }
}

std::vector<size_t> ControlMgr::StackOrder() const {
  std::vector<size_t> order;
  order.reserve(MenB.size());
  for (bool ready : {false, true}) {
    for (size_t i = 0; i < MenB.size(); ++i) {
      if (MenB[i].Ena == ready) order.push_back(i);
    }
  }
  return order;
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

bool ControlMgr::IsMenuButton(const ObjSelButton& button) const {
  return std::any_of(MenB.begin(), MenB.end(),
                     [&button](const ObjSelButton& menu) { return &menu == &button; });
}
