/*
 * Places the button on pictures: it aligns the cell, copies a painted cell on to a window picture,
 * and keeps ScreenFace, a copy of the cell's pixels on the screen picture, for ShowsScreenFace to
 * compare with.
 */
#include <algorithm>

#include "lib/Int32.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ObjSelButton.h"

void ObjSelButton::Draw(ButtonState::Code state, platform::Picture& picture,
                        platform::Picture* window, int32_t dx, int32_t dy) {
  // The plain draw paints exactly when the state is new and the button is shown.
  const bool paints = state != Status && Vis;
  Draw(state, picture);
  if (!paints || !window) return;
  BraskPlugWrapper::BPPut(*window, picture, Int32::Add(dx, Pos.Left), Int32::Add(dy, Pos.Top),
                          CellWidth(), CellHeight(), Pos.Left, Pos.Top);
}

void ObjSelButton::SetAlign(int32_t areaWidth, int32_t areaHeight) {
  Pos.ResolveAlign(areaWidth, areaHeight, CellWidth(), CellHeight());
}

platform::Picture ObjSelButton::CellOn(const platform::Picture& picture) const {
  return picture.Copy(Pos.Left, Pos.Top, CellWidth(), CellHeight());
}

bool ObjSelButton::ShowsScreenFace(const platform::Picture& picture) const {
  return picture.Holds(Pos.Left, Pos.Top, CellWidth(), CellHeight(), ScreenFace);
}

void ObjSelButton::NoteScreen(const platform::Picture& picture, const RECT& area) {
  // With no face noted yet there is nothing to patch; the whole-cell overload makes the first one.
  if (ScreenFace.IsNull()) return;
  const RECT part = Cell().Common(area);
  if (part.Width < 1) return;
  // The face was cut as Copy cuts: from the cell's first pixel on the picture.
  const int32_t left = std::max<int32_t>(Pos.Left, 0);
  const int32_t top = std::max<int32_t>(Pos.Top, 0);
  // ScreenFace starts at the cell's first on-picture pixel. With Pos.Left 100, a part at 130 goes
  // to column 30; with Pos.Left -10, a part at 5 goes to column 5.
  BraskPlugWrapper::BPPut(ScreenFace, picture, part.Left - left, part.Top - top, part.Width,
                          part.Height, part.Left, part.Top);
}

void ObjSelButton::NoteScreen(const platform::Picture& picture) {
  ScreenFace = CellOn(picture);
}

RECT ObjSelButton::Cell() const {
  RECT cell;
  cell.Set(Pos.Left, Pos.Top, CellWidth(), CellHeight());
  return cell;
}
