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
